#pragma once

#include <QString>
#include <cstdint>
#include <exception>
#include <string>

// The one error type of the program: what a run-time error carried (number, source, description).
// Shared procedures trap errors and raise them again with number kObjectError1 keeping source and
// description; event handlers catch it and show their box.
class RunTimeError : public std::exception {
 public:
  // vbObjectError + 1, as a signed 32-bit number.
  static constexpr int32_t kObjectError1 = static_cast<int32_t>(0x80040001u);

  RunTimeError(int32_t number, QString source, QString description);

  int32_t number() const { return number_; }
  const QString& source() const { return source_; }
  const QString& description() const { return description_; }
  const char* what() const noexcept override { return what_.c_str(); }

  // The same error raised again by a shared procedure: number kObjectError1, source and
  // description kept.
  RunTimeError reraised() const { return RunTimeError(kObjectError1, source_, description_); }

 private:
  int32_t number_;
  QString source_;
  QString description_;
  std::string what_;
};
