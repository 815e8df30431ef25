#ifndef VESSELPICTURES_H
#define VESSELPICTURES_H

#include <QPixmap>
#include <QString>

// The pictures of the chosen vessel: "vessel_" + vessel + suffix in one folder for the whole program, by
// default "images" beside the program.
class VesselPictures
{
public:
    static QString folder();
    // An empty folder returns to the default.
    static void setFolder(const QString& folder);
    // The picture's path in the native spelling, for example ".../images/vessel_Tanker_plan.png".
    static QString path(const QString& vessel, const QString& suffix);
    // A null pixmap when the file is missing or unreadable.
    static QPixmap load(const QString& vessel, const QString& suffix);
};

#endif // VESSELPICTURES_H
