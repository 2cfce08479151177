#pragma once
// The tolerances of the geometry classes, named once. Each is the value the
// original classes compare with, for the purpose its comment names; a class
// keeps its own name for it where the value is its alone.

namespace KV::geom::tol {

// A parameter of a point-list curve (polyline, Bezier chain and their space
// forms) this close to an end or to a vertex is taken as that end or vertex;
// lengths in the parameter-by-length searches snap the same way.
constexpr double kParamEnd = 1e-10;

// The arc's parameters snap to 0 and 1 within this, and its lengths likewise.
constexpr double kArcParamEnd = 1e-6;

// A length below this is no length (the start of a parameter-by-length search).
constexpr double kZeroLength = 1e-12;

// Two points this close on both axes make a segment of no direction, which
// the parameter searches pass over.
constexpr double kDegenerate = 1e-14;

// GetPartCurve gives nothing for two parameters closer than this.
constexpr double kPartParam = 1e-5;

// Control points this close on both axes coincide: a Bezier segment that
// repeats its end points is straight; children of a chain meet.
constexpr double kCoincidentControl = 1e-6;

// Flattened points this close are one point.
constexpr double kCoincidentSample = 1e-8;

}  // namespace KV::geom::tol
