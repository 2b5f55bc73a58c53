#pragma once
// S, P, Q and cos φ of a receiver kept consistent: at most two of them are given, the others follow from
// the one the user has just typed.

enum class PowerField : int { S = 0, P = 1, Q = 2, Cos = 3 };

struct ReceiverPowers {
  double s = 0.0, p = 0.0, q = 0.0, cos = 0.0;
};

// Recomputes the quantities that follow from the changed one and the other given one (given: the four flags
// in the order S, P, Q, cos φ). False when the pair gives nothing (a zero S, a zero or unit cos φ where it
// would be divided by, a pair no receiver can have, such as Q > S or P > S): the values are then as they were.
bool FollowPowers(PowerField changed, const int given[4], ReceiverPowers& v);
