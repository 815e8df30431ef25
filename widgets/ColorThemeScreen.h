#ifndef COLORTHEMESCREEN_H
#define COLORTHEMESCREEN_H

#include <QWidget>

// Full-window overlay of the main window for choosing the colour theme; it stays hidden.
class ColorThemeScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ColorThemeScreen(QWidget* parent = nullptr);
};

#endif // COLORTHEMESCREEN_H
