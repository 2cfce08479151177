#pragma once
// Fills one closed ring with OpenGL through the GLU tessellator, so a
// concave ring (a glyph outline) fills as its outline says. The triangles
// keep the ring's own turning sense, so back-face culling treats them as it
// would treat the ring drawn as one polygon.
#include <vector>

namespace KV::disp {

// Vertices as x, y, z triples; nothing for fewer than three or a ring
// without area in the xy plane.
void FillRing(std::vector<double> xyz);

}  // namespace KV::disp
