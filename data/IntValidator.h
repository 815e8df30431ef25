#ifndef INTVALIDATOR_H
#define INTVALIDATOR_H

#include "data/IntegerRangeValidator.h"

// A signed decimal integer from minimum to maximum, both included.
class IntValidator : public IntegerRangeValidator<int>
{
public:
    using IntegerRangeValidator::IntegerRangeValidator;
};

#endif // INTVALIDATOR_H
