/*
 * Keeps a UTF-8 copy of the description for what(), taken from the member because the parameter
 * has already been moved from.
 */
#include "platform/base/run_time_error.h"

RunTimeError::RunTimeError(int32_t number, QString source, QString description)
    : number_(number),
      source_(std::move(source)),
      description_(std::move(description)),
      what_(description_.toStdString()) {}
