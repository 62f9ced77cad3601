/*
 * Throws for the checked division and remainder of numeric.h when the divisor is zero.
 */
#include "runtime/numeric.h"

#include "runtime/exception.h"

void ThrowDivideByZero() { throw DivideByZeroException("Attempted to divide by zero."); }
