#pragma once

// The random draws of the calendar and puzzle-piece rules. This base draws from engine::Random::Shared();
// tests derive from it to script exact values (see DataAPIController::SetRandom).
class RuleRandom {
 public:
  virtual ~RuleRandom() = default;
  // A uniform value in [0, 1], both ends possible.
  virtual float Value();
  // A uniform integer in [min, maxExclusive); min when maxExclusive <= min.
  virtual int Range(int min, int maxExclusive);
};
