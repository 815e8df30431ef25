#ifndef UINTVALIDATOR_H
#define UINTVALIDATOR_H

#include "data/IntegerRangeValidator.h"

// An unsigned decimal integer from minimum to maximum, both included.
class UintValidator : public IntegerRangeValidator<uint>
{
public:
    using IntegerRangeValidator::IntegerRangeValidator;
};

#endif // UINTVALIDATOR_H
