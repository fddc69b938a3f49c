#pragma once

// Renders made before they were asked for: the window's batch run renders
// each row on a worker and offers the picture here, so that the viewer,
// selecting the row, shows that very picture, the one written. Touched by
// the user-interface thread only.

#include "imaging/Render.h"

// Makes the render asked for next with these inputs give `rendered`.
void offerRender(const Picture &source, const OutputShape &output, int brightness, bool keepAlpha, const Picture &rendered);

// render (Render.h), taking the render offered for these inputs when there
// is one: each is handed out once.
RenderResult renderTakingOffered(const Picture &source, const OutputShape &output, int brightness, bool keepAlpha = false);

// Forgets the renders offered that nobody took.
void forgetOfferedRenders();
