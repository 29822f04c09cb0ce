#pragma once
// What the browser's flow tells its display beyond the seam.

// 1 (the default): each PresentFrame puts the picture's changed rows on the
// canvas. 0: PresentFrame counts the present (its message is taken before the next pass) but
// leaves the canvas as it is, for the passes of one animation frame that
// are followed by another before the browser paints.
void WebShowPictures(int show);
