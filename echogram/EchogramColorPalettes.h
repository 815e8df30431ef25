#ifndef ECHOGRAMCOLORPALETTES_H
#define ECHOGRAMCOLORPALETTES_H

// The echogram colour schemes; the data root owns the one instance.
class EchogramColorPalettes
{
public:
    EchogramColorPalettes();
};

#endif // ECHOGRAMCOLORPALETTES_H
