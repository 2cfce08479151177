/*
 * Builds, combines, applies and inverts 4 by 4 matrices, and computes vector products. The float
 * and double overloads share templates, so a rotation is worked out in the caller's precision
 * although its matrix holds doubles. Rotation about a point is composed from the public translate,
 * rotate and multiply functions, and inversion is built from 3 by 3 minors.
 */
#include "foundation/values/KVMatrix.h"

#include <cmath>
#include <cstring>

namespace {

// Array parameters are pointers, so sizeof on them would not give these 128 bytes.
constexpr size_t kMatrixBytes = 16 * sizeof(double);

// Rotation coefficients in the precision of T, stored as doubles.
template <class T>
void RotateMatrix(T angle, T x, T y, T z, double m[16]) {
  KVLoadIdentityMatrix(m);
  // A zero axis has no direction and would divide by zero below; the identity loaded above stands.
  if (x == 0 && y == 0 && z == 0) return;
  const T length = std::sqrt(x * x + y * y + z * z);
  const T ux = x / length;
  const T uy = y / length;
  const T uz = z / length;
  const T s = std::sin(angle);
  const T c = std::cos(angle);
  const T t = 1 - c;
  // Only the upper 3 by 3 block is written; the rest stays identity. A quarter turn about z has s
  // = 1, c = 0 and t = 1, so m[1] = 1 and m[4] = -1: the x axis turns onto y.
  m[0] = ux * ux * t + c;
  m[1] = ux * uy * t + uz * s;
  m[2] = ux * uz * t - uy * s;
  m[4] = ux * uy * t - uz * s;
  m[5] = uy * uy * t + c;
  m[6] = uy * uz * t + ux * s;
  m[8] = ux * uz * t + uy * s;
  m[9] = uy * uz * t - ux * s;
  m[10] = uz * uz * t + c;
}

// T2 R T1: move the point to the origin, rotate, move back.
template <class T>
void RotateMatrixAbout(T angle, T px, T py, T pz, T x, T y, T z, double m[16]) {
  double t1[16];
  double r[16];
  double t2[16];
  KVCreateTranslateMatrix(-px, -py, -pz, t1);
  KVCreateRotateMatrix(angle, x, y, z, r);
  KVCreateTranslateMatrix(px, py, pz, t2);
  KVLoadIdentityMatrix(m);
  // Each product puts the new factor on the left, so m grows to t1, r t1 and finally t2 r t1.
  // Changing the order of these calls changes the transformation.
  KVMultiplyMatrix(t1, m, m);
  KVMultiplyMatrix(r, m, m);
  KVMultiplyMatrix(t2, m, m);
}

template <class P>
void TransformPoint(const P& p, const double m[16], P& out) {
  using C = decltype(p.x);
  // The coordinates are copied first, so p and out may be the same object. Sums run in double and
  // narrow only on assignment; the bottom matrix row is not used and there is no division by w.
  const double x = p.x;
  const double y = p.y;
  const double z = p.z;
  out.x = static_cast<C>(m[0] * x + m[4] * y + m[8] * z + m[12]);
  out.y = static_cast<C>(m[1] * x + m[5] * y + m[9] * z + m[13]);
  out.z = static_cast<C>(m[2] * x + m[6] * y + m[10] * z + m[14]);
}

template <class P>
void Cross(const P& a, const P& b, P& out) {
  // The temporary keeps a and b intact until all three components exist. Assigning the members one
  // by one preserves the flag of out, which copying r whole would reset.
  const P r(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  out.x = r.x;
  out.y = r.y;
  out.z = r.z;
}

template <class P>
auto Dot(const P& a, const P& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

template <class P>
auto Cosine(const P& a, const P& b) {
  return Dot(a, b) / (std::sqrt(Dot(a, a)) * std::sqrt(Dot(b, b)));
}

double At(const double m[16], int row, int col) { return m[col * 4 + row]; }

// Determinant of m without column col and row row, along its first row.
double Minor(const double m[16], int col, int row) {
  // Lists the three remaining rows and columns in ascending order, which the cofactor signs rely
  // on. Removing row 1 and column 0 leaves rows 0, 2, 3 and columns 1, 2, 3.
  int rows[3];
  int cols[3];
  for (int i = 0, n = 0; i < 4; ++i) {
    if (i != row) rows[n++] = i;
  }
  for (int i = 0, n = 0; i < 4; ++i) {
    if (i != col) cols[n++] = i;
  }
  auto e = [&](int r, int c) { return At(m, rows[r], cols[c]); };
  return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
         e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
         e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

}  // namespace

void KVLoadIdentityMatrix(double m[16]) {
  // The diagonal lies at 0, 5, 10 and 15, the multiples of 5.
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

void KVCreateTranslateMatrix(float x, float y, float z, double m[16]) {
  KVCreateTranslateMatrix(static_cast<double>(x), static_cast<double>(y), static_cast<double>(z),
                          m);
}

void KVCreateTranslateMatrix(double x, double y, double z, double m[16]) {
  KVLoadIdentityMatrix(m);
  m[12] = x;
  m[13] = y;
  m[14] = z;
}

void KVCreateRotateMatrix(float angle, float x, float y, float z, double m[16]) {
  RotateMatrix<float>(angle, x, y, z, m);
}

void KVCreateRotateMatrix(double angle, double x, double y, double z, double m[16]) {
  RotateMatrix<double>(angle, x, y, z, m);
}

void KVCreateRotateMatrix2(float angle, float px, float py, float pz, float x, float y, float z,
                           double m[16]) {
  RotateMatrixAbout<float>(angle, px, py, pz, x, y, z, m);
}

void KVCreateRotateMatrix2(double angle, double px, double py, double pz, double x, double y,
                           double z, double m[16]) {
  RotateMatrixAbout<double>(angle, px, py, pz, x, y, z, m);
}

// The product goes through a temporary, so out may be a or b.
void KVMultiplyMatrix(const double a[16], const double b[16], double out[16]) {
  double r[16];
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += At(a, row, k) * At(b, k, c);
      r[c * 4 + row] = sum;
    }
  }
  std::memcpy(out, r, kMatrixBytes);
}

void KVMultiplyMatrix(KVGe3DPoint p, const double m[16], KVGe3DPoint& out) {
  TransformPoint(p, m, out);
}

void KVMultiplyMatrix(KVGe3DPointf p, const double m[16], KVGe3DPointf& out) {
  TransformPoint(p, m, out);
}

void KVVectorCrossProduct(KVGe3DPoint a, KVGe3DPoint b, KVGe3DPoint& out) { Cross(a, b, out); }

void KVVectorCrossProduct(KVGe3DPointf a, KVGe3DPointf b, KVGe3DPointf& out) {
  Cross(a, b, out);
}

double KVVectorDotProduct(KVGe3DPoint a, KVGe3DPoint b) { return Dot(a, b); }

float KVVectorDotProduct(KVGe3DPointf a, KVGe3DPointf b) { return Dot(a, b); }

double KVVectorAngle(KVGe3DPoint a, KVGe3DPoint b) { return Cosine(a, b); }

float KVVectorAngle(KVGe3DPointf a, KVGe3DPointf b) { return Cosine(a, b); }

// The result goes through a temporary, so out may be m.
void KVInvertMatrix(const double m[16], double out[16]) {
  double det = 0.0;
  // Expands the determinant down column 0, where m[k] is the element in row k.
  for (int k = 0; k < 4; ++k) det += ((k % 2) ? -1.0 : 1.0) * m[k] * Minor(m, 0, k);
  const double f = 1.0 / det;
  double r[16];
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      // The indices are swapped on purpose: element (row, c) of the inverse uses the minor without
      // row c and column row. For a translation by 5 along x, r[12] has sign -1 and minor 5,
      // giving -5.
      r[c * 4 + row] = (((row + c) % 2) ? -1.0 : 1.0) * Minor(m, row, c) * f;
    }
  }
  std::memcpy(out, r, kMatrixBytes);
}
