#ifndef NMEAFIELD_H
#define NMEAFIELD_H

class NmeaMessage;
class ValidatedProperty;

// The member behind one field property of a sentence class. It reads like the pointer to the field's
// validated value, which the message builds when the field is first used this way; until then the
// message keeps the reading itself, so that a received sentence is checked, parsed and dropped without a
// value object per field.
class NmeaFieldLink
{
public:
    NmeaFieldLink() = default;
    NmeaFieldLink(const NmeaFieldLink&) = delete;
    NmeaFieldLink& operator=(const NmeaFieldLink&) = delete;

    // Ties the member to field `index` of its message (done by NmeaMessage::initializeProperties).
    void attach(NmeaMessage* owner, int index);
    // The link read last while it belonged to no message: how the message finds the member of a property.
    static const NmeaFieldLink* lastUnattachedRead();
    static void forgetUnattachedRead();

protected:
    ValidatedProperty* value() const;
    void assign(ValidatedProperty* value) { assigned = value; }

private:
    NmeaMessage* message = nullptr;
    int fieldIndex = -1;
    // A value stored through the property instead.
    ValidatedProperty* assigned = nullptr;
};

template <typename T>
class NmeaField : public NmeaFieldLink
{
public:
    T* get() const { return static_cast<T*>(value()); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    // The write accessor of the property.
    NmeaField& operator=(T* written)
    {
        assign(written);
        return *this;
    }
};

#endif // NMEAFIELD_H
