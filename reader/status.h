// The status panel: issue, page, tune, composer, clock.
#pragma once

void DrawStatusWindow();
