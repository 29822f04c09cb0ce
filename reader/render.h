// The page text renderer.
#pragma once
#include <cstdint>

void DrawPageText(int32_t firstLine);
