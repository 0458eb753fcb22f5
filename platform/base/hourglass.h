#pragma once

// The hourglass pointer for the life of the guard; the default pointer comes back on every way out,
// also when an error leaves the scope. Guards nest.
class Hourglass {
 public:
  Hourglass();
  ~Hourglass();
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

  // How many guards are alive (0: the default pointer is on show).
  static int depth();
};

// Lets pending window events run (what the program calls after long work).
void DoEvents();
