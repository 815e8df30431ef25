#ifndef REPLACESTYLESHEET_H
#define REPLACESTYLESHEET_H

#include <QString>

class QWidget;

// Gives the widget a new style sheet that counts at once. Qt keeps a sheet it has parsed for a widget not yet
// polished and, given a new one then, goes on using the old one, for the widget and for those below it
// (already polished or not): the widget, and with widgetsBelow each widget below it, is polished and
// unpolished (or, once polished, unpolished and polished) so that the new sheet is read. A caller that sets
// sheets as the widgets are made, before any below them exist, leaves widgetsBelow out: going through them
// all for every sheet doubles the time the main window takes to build.
void replaceStyleSheet(QWidget* widget, const QString& sheet, bool widgetsBelow);

#endif // REPLACESTYLESHEET_H
