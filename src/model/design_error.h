// Errors that end a command with a message for the engineer (UTF-8, Chinese).
#pragma once

#include <stdexcept>
#include <string>

// Base of every error a command reports to the user.
class DesignError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A text in the form that cannot be read as the number it stands for.
class InputError : public DesignError {
  public:
    using DesignError::DesignError;
};

// An arithmetic fault of the calculation: a division by zero, a square root of a
// negative number, or a result that is not a finite number.
class CalcError : public DesignError {
  public:
    using DesignError::DesignError;
};
