#include "elements/receivers/ReceiverPowers.h"

#include <cmath>

namespace {

bool Given(const int given[4], PowerField f) { return given[static_cast<int>(f)] != 0; }

// cos φ and Q from S and P.
bool FromSP(ReceiverPowers& v) {
  if (v.s == 0.0 || std::fabs(v.p) > std::fabs(v.s)) return false;
  v.cos = v.p / v.s;
  v.q = v.s * std::sin(std::acos(v.cos));
  return true;
}
// cos φ and P from S and Q.
bool FromSQ(ReceiverPowers& v) {
  if (v.s == 0.0 || std::fabs(v.q) > std::fabs(v.s)) return false;
  v.cos = std::cos(std::asin(v.q / v.s));
  v.p = v.s * v.cos;
  return true;
}
// S and cos φ from P and Q.
bool FromPQ(ReceiverPowers& v, double least) {
  const double s = std::sqrt(v.p * v.p + v.q * v.q);
  if (s <= least) return false;
  v.s = s;
  v.cos = v.p / s;
  return true;
}
void FromSCos(ReceiverPowers& v) {
  v.p = v.s * v.cos;
  v.q = v.s * std::sin(std::acos(v.cos));
}
bool FromPCos(ReceiverPowers& v) {
  if (v.cos == 0.0) return false;
  v.s = v.p / v.cos;
  v.q = std::sqrt(v.s * v.s - v.p * v.p);
  return true;
}
bool FromQCos(ReceiverPowers& v) {
  if (v.cos == 1.0) return false;
  v.s = v.q / std::sin(std::acos(v.cos));
  v.p = v.s * v.cos;
  return true;
}

}  // namespace

bool FollowPowers(PowerField changed, const int given[4], ReceiverPowers& v) {
  const bool s = Given(given, PowerField::S), p = Given(given, PowerField::P), q = Given(given, PowerField::Q),
             c = Given(given, PowerField::Cos);
  if (v.cos > 1.0 || v.cos < -1.0) return false;
  ReceiverPowers r = v;
  bool ok = false;
  switch (changed) {
    case PowerField::S:
      if (s && p) ok = FromSP(r);
      else if (s && q) ok = FromSQ(r);
      else if (s && c) FromSCos(r), ok = true;
      break;
    case PowerField::P:
      if (s && p) ok = FromSP(r);
      else if (p && q) ok = FromPQ(r, 0.0);
      else if (p && c) ok = FromPCos(r);
      break;
    case PowerField::Q:
      if (s && q) ok = FromSQ(r);
      else if (p && q) ok = FromPQ(r, 1e-10);
      else if (q && c) ok = FromQCos(r);
      break;
    case PowerField::Cos:
      if (s && c) FromSCos(r), ok = true;
      else if (q && c) ok = FromQCos(r);
      else if (p && c) ok = FromPCos(r);
      break;
  }
  if (ok) v = r;
  return ok;
}
