#ifndef KEPTDRAWINGS_H
#define KEPTDRAWINGS_H

#include <QtGlobal>

#include <utility>

// The drawings of a widget's last three looks, the newest first. A value that goes back and forth between two
// texts, a depth or its scale shown in each of the three depth units in turn, or a widget painted again only
// because a neighbour changed, finds its drawing here instead of drawing it anew. `Look` holds everything the
// drawing depends on and compares with ==.
template <typename Look, typename Drawing>
class KeptDrawings
{
public:
    static constexpr int capacity = 3;

    // The kept drawing of the look, made the newest; null when no kept drawing is of it.
    const Drawing* find(const Look& look)
    {
        for (int i = 0; i < count; ++i) {
            if (entries[i].look == look) {
                for (; i > 0; --i)
                    std::swap(entries[i], entries[i - 1]);
                return &entries[0].drawing;
            }
        }
        return nullptr;
    }
    // Keeps the drawing of the look as the newest; the oldest of a full set goes.
    const Drawing& keep(const Look& look, Drawing drawing)
    {
        for (int i = capacity - 1; i > 0; --i)
            entries[i] = std::move(entries[i - 1]);
        entries[0] = Entry{look, std::move(drawing)};
        count = qMin(count + 1, capacity);
        return entries[0].drawing;
    }
    // The drawing kept last, or an empty one.
    const Drawing& newest() const { return entries[0].drawing; }
    int size() const { return count; }
    void clear()
    {
        for (Entry& entry : entries)
            entry = Entry();
        count = 0;
    }

private:
    struct Entry
    {
        Look look;
        Drawing drawing;
    };
    Entry entries[capacity];
    int count = 0;
};

#endif // KEPTDRAWINGS_H
