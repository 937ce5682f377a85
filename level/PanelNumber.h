#pragma once

#include <string>

// The numbers of the editor's side panels: how a value is shown in a number input and how a
// typed text is taken back.
class PanelNumber {
public:
    enum class Reading {
        // A finite float: the value to store.
        Number,
        // Not a number (the number check fails, or no number leads the text).
        NotNumber,
        // A number too large for a float: refused, like a non-number, so nothing infinite is stored.
        OutOfRange,
    };

    // Two decimals, cut and not rounded ("%f" without its last four characters): 1000 gives
    // "1000.00", -12.345 gives "-12.34".
    static std::string format(float value);
    // The leading number of a typed text, once the text has passed the panel's number check
    // (digits, '.', '-' and blanks, at least one digit). value is written only for Number.
    static Reading read(const std::string& text, float& value);
};
