#ifndef HISTORYVALUEGROUP_H
#define HISTORYVALUEGROUP_H

#include <array>

// A fixed number of 32-bit floats of a history point, each starting at the group's "no value".
template <int Count>
class HistoryValueGroup
{
public:
    static constexpr int size() { return Count; }

    float& operator[](int i) { return values[size_t(i)]; }
    float operator[](int i) const { return values[size_t(i)]; }

    bool operator==(const HistoryValueGroup& other) const { return values == other.values; }
    bool operator!=(const HistoryValueGroup& other) const { return values != other.values; }

protected:
    explicit HistoryValueGroup(float initial) { values.fill(initial); }

private:
    std::array<float, Count> values;
};

#endif // HISTORYVALUEGROUP_H
