#ifndef VALIDATORFACTORY_H
#define VALIDATORFACTORY_H

#include <memory>

#include <QString>

class Validator;

// Builds the validator named by a setting's "validator=" text: the kind, then its parameters, all joined
// by ";" ("int;0;20000", "float;120.0;6000.0;;0.0", "regex;[A-z0-9]{2,20}", "ip;Wrong_message",
// "sfi;[a-zA-Z]{2}\d{4}"). A kind that matches nothing gives no validator; a malformed text throws.
class ValidatorFactory
{
public:
    static std::unique_ptr<Validator> createValidator(const QString& validatorText);
};

#endif // VALIDATORFACTORY_H
