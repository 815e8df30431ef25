#ifndef FORMONWIDGET_H
#define FORMONWIDGET_H

#include <QAbstractButton>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

// A Designer form built on a bare widget, as its screen builds it on itself.
template <typename Form>
struct FormOnWidget {
    QWidget widget;
    Form form;
    FormOnWidget() { form.setupUi(&widget); }
};

// Object names of the push buttons under `root` that the setup menu binds to settings.
inline QStringList settingButtonNames(const QWidget* root, const QString& marker)
{
    QStringList names;
    for (const QAbstractButton* button : root->findChildren<QAbstractButton*>(QRegularExpression(marker)))
        names << button->objectName();
    names.sort();
    return names;
}

// The child widgets of `parent`, from the bottom of the stacking order to the top.
inline QStringList stackingOrder(const QWidget* parent)
{
    QStringList names;
    for (const QObject* child : parent->children())
        if (child->isWidgetType())
            names << child->objectName();
    return names;
}

#endif // FORMONWIDGET_H
