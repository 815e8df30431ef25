#ifndef KEPTDRAWINGS_H
#define KEPTDRAWINGS_H

#include <QtGlobal>

#include <utility>

// The drawings of a widget's last two looks, the newest first. A value that goes back and forth between two
// texts, or a widget painted again only because a neighbour changed, finds its drawing here instead of drawing
// it anew. `Look` holds everything the drawing depends on and compares with ==.
template <typename Look, typename Drawing>
class KeptDrawings
{
public:
    // The kept drawing of the look, made the newest; null when neither kept drawing is of it.
    const Drawing* find(const Look& look)
    {
        for (int i = 0; i < count; ++i) {
            if (entries[i].look == look) {
                if (i == 1)
                    std::swap(entries[0], entries[1]);
                return &entries[0].drawing;
            }
        }
        return nullptr;
    }
    // Keeps the drawing of the look as the newest; the one before last goes.
    const Drawing& keep(const Look& look, Drawing drawing)
    {
        entries[1] = std::move(entries[0]);
        entries[0] = Entry{look, std::move(drawing)};
        count = qMin(count + 1, 2);
        return entries[0].drawing;
    }
    // The drawing kept last, or an empty one.
    const Drawing& newest() const { return entries[0].drawing; }
    int size() const { return count; }
    void clear()
    {
        entries[0] = Entry();
        entries[1] = Entry();
        count = 0;
    }

private:
    struct Entry
    {
        Look look;
        Drawing drawing;
    };
    Entry entries[2];
    int count = 0;
};

#endif // KEPTDRAWINGS_H
