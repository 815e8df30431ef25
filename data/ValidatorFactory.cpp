/*
 * Turns a semicolon-separated setting text into a validator object. createValidator takes the
 * first field as the kind, and the first table entry whose word occurs in it builds the validator
 * from the remaining fields. The builders convert numbers through the parameter helpers and put
 * default messages in place of absent ones. Errors are thrown as const char* literals, so a
 * handler for std::exception does not catch them.
 */
#include "data/ValidatorFactory.h"

#include <QStringList>

#include "comms/ListOfSfisOnNetwork.h"
#include "data/FloatValidator.h"
#include "data/IntValidator.h"
#include "data/IpValidator.h"
#include "data/RegexValidator.h"
#include "data/SfiValidator.h"
#include "data/UintValidator.h"

namespace {

const QString realNumberMessage = QStringLiteral("value must be a real number between %1 and %2!");
const QString integerMessage = QStringLiteral("value must be an integer between %1 and %2!");
const QString invalidInputMessage = QStringLiteral("- Invalid input!");
const QString invalidValueMessage = QStringLiteral("- Invalid value!");
const QString sfiTakenMessage = QStringLiteral("- SFI is taken by another device on the network!");

// The conversion follows the C locale, so the decimal separator is a point on any system. An empty
// field does not convert and throws.
float floatParameter(const QString& text, const char* error)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        throw error;
    return float(number);
}

// Base 10 is fixed: "010" gives 10 and "0x10" throws, as does a number outside the int range.
int intParameter(const QString& text, const char* error)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (!ok)
        throw error;
    return number;
}

// A negative number is refused here too, so "-5" throws instead of wrapping to a large value.
uint uintParameter(const QString& text, const char* error)
{
    bool ok = false;
    const uint number = text.toUInt(&ok, 10);
    if (!ok)
        throw error;
    return number;
}

// The kind has already been taken off the list, so the limits count the fields after it.
void requireParameterCount(const QStringList& parameters, int least, int most, const char* error)
{
    if (parameters.size() < least || parameters.size() > most)
        throw error;
}

std::unique_ptr<Validator> floatValidator(const QStringList& parameters)
{
    // value() gives an empty string for an absent field, which fails to convert: "float" alone
    // throws "wrong min parameter" without an out-of-range access.
    const float minimum = floatParameter(parameters.value(0), "wrong min parameter");
    const float maximum = floatParameter(parameters.value(1), "wrong max parameter");
    requireParameterCount(parameters, 2, 4, "wrong float validator parameters");
    // An empty third field counts as given: "float;120.0;6000.0;;0.0" yields four parameters,
    // hence an empty message and the special value 0.
    const QString message = parameters.size() >= 3 ? parameters[2] : realNumberMessage;
    const float specialValue =
        parameters.size() == 4 ? floatParameter(parameters[3], "wrong additional value parameter") : -101.0f;
    return std::make_unique<FloatValidator>(minimum, maximum, message, specialValue);
}

std::unique_ptr<Validator> uintValidator(const QStringList& parameters)
{
    const uint minimum = uintParameter(parameters.value(0), "wrong min parameter");
    const uint maximum = uintParameter(parameters.value(1), "wrong max parameter");
    requireParameterCount(parameters, 2, 3, "wrong uint validator parameters");
    return std::make_unique<UintValidator>(minimum, maximum, parameters.value(2, integerMessage));
}

std::unique_ptr<Validator> intValidator(const QStringList& parameters)
{
    const int minimum = intParameter(parameters.value(0), "wrong min parameter");
    const int maximum = intParameter(parameters.value(1), "wrong max parameter");
    requireParameterCount(parameters, 2, 3, "wrong int validator parameters");
    return std::make_unique<IntValidator>(minimum, maximum, parameters.value(2, integerMessage));
}

std::unique_ptr<Validator> regexValidator(const QStringList& parameters)
{
    // The count comes first because parameters[0] needs an existing element. Each semicolon
    // separates fields, so a pattern cannot contain one.
    requireParameterCount(parameters, 1, 2, "wrong regex validator parameters");
    return std::make_unique<RegexValidator>(parameters[0], parameters.value(1, invalidInputMessage));
}

std::unique_ptr<Validator> ipValidator(const QStringList& parameters)
{
    requireParameterCount(parameters, 0, 1, "wrong ip validator parameters");
    return std::make_unique<IpValidator>(parameters.value(0, invalidValueMessage));
}

std::unique_ptr<Validator> sfiValidator(const QStringList& parameters)
{
    // The fields are the pattern, the message for a taken SFI and the message for invalid input,
    // in this order.
    requireParameterCount(parameters, 1, 3, "wrong sfi validator parameters");
    return std::make_unique<SfiValidator>(ListOfSfisOnNetwork::instance()->getSfiList(), parameters[0],
                                          parameters.value(1, sfiTakenMessage),
                                          parameters.value(2, invalidInputMessage));
}

} // namespace

std::unique_ptr<Validator> ValidatorFactory::createValidator(const QString& validatorText)
{
    // split returns at least one element even for an empty text, so takeFirst is valid; an empty
    // kind matches no word and ends in the null result.
    QStringList parameters = validatorText.split(QLatin1Char(';'));
    const QString kind = parameters.takeFirst();
    using Builder = std::unique_ptr<Validator> (*)(const QStringList&);
    // Tested as contained text in this order: "uint" must come before "int". The numeric kinds read their
    // bounds before they check the count, so a bad bound is reported first.
    const struct { const char* kind; Builder build; } builders[] = {
        {"float", floatValidator}, {"uint", uintValidator}, {"int", intValidator},
        {"regex", regexValidator}, {"ip", ipValidator},     {"sfi", sfiValidator},
    };
    for (const auto& builder : builders) {
        if (kind.contains(QLatin1String(builder.kind), Qt::CaseInsensitive))
            return builder.build(parameters);
    }
    return nullptr;
}
