#include "ScreenChecks.h"

#include "data/ApplicationClock.h"
#include "ImageSamples.h"
#include "widgets/TextFitting.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>
#include <QtMath>
#include <QWidget>

#include <climits>

namespace {
bool isRichText(const QLabel* label)
{
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// The size a label's text takes at the label's font, wrapped at the available width when the label wraps.
QSize labelTextSize(const QLabel* label, const QSize& available)
{
    if (isRichText(label)) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        if (label->wordWrap())
            document.setTextWidth(available.width());
        return QSize(qCeil(label->wordWrap() ? document.size().width() : document.idealWidth()),
                     qCeil(document.size().height()));
    }
    // The size of a text does not depend on its alignment; measured aligned in a huge rectangle, as a centred
    // text would be, its height rounds up a pixel beyond the one the label lays it out in.
    const int flags = Qt::TextExpandTabs | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect bounds(0, 0, label->wordWrap() ? available.width() : INT_MAX / 2, INT_MAX / 2);
    return label->fontMetrics().boundingRect(bounds, flags, label->text()).size();
}

// Whether any part of the widget's rectangle lies inside every ancestor up to root.
bool showsAnything(const QWidget* widget, const QWidget* root)
{
    QRect area = widget->rect();
    for (const QWidget* up = widget; up != root && up->parentWidget() && !area.isEmpty(); up = up->parentWidget()) {
        area = area.translated(up->pos()).intersected(up->parentWidget()->rect());
    }
    return !area.isEmpty();
}

} // namespace

QString ClippedText::describe() const
{
    return QString("%1: \"%2\" needs %3x%4, has %5x%6")
        .arg(name, text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(available.width())
        .arg(available.height());
}

QString widgetCheckName(const QWidget* widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    QString ancestor;
    for (const QWidget* up = widget->parentWidget(); up && ancestor.isEmpty(); up = up->parentWidget())
        ancestor = up->objectName();
    return ancestor + "/" + widget->metaObject()->className();
}

QList<ClippedText> clippedTexts(const QWidget* root)
{
    QList<const QWidget*> widgets = {root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets << child;
    QList<ClippedText> clipped;
    for (const QWidget* widget : widgets) {
        if (widget != root && !widget->isVisibleTo(root))
            continue;
        // A widget shrunk to nothing, or lying wholly outside an ancestor, shows no part of any text.
        if (!showsAnything(widget, root))
            continue;
        QString text;
        QSize needed;
        QSize available;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->text().isEmpty())
                continue;
            text = label->text();
            // A label draws its text inside its margin.
            const int margin = label->margin();
            available = label->contentsRect().adjusted(margin, margin, -margin, -margin).size();
            needed = labelTextSize(label, available);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            if (button->text().isEmpty())
                continue;
            text = button->text();
            const auto* push = qobject_cast<const QPushButton*>(button);
            available = push ? TextFitting::buttonTextRect(push).size() : button->rect().size();
            needed = button->fontMetrics()
                         .boundingRect(QRect(0, 0, INT_MAX / 2, INT_MAX / 2), Qt::TextShowMnemonic, text)
                         .size();
        } else {
            continue;
        }
        if (needed.width() > available.width() || needed.height() > available.height())
            clipped << ClippedText{widgetCheckName(widget), text, needed, available};
    }
    return clipped;
}

void verifyTextsFit(const QWidget* root, const QStringList& knownClipped)
{
    const QList<ClippedText> clipped = clippedTexts(root);
    QStringList unexpected;
    for (const ClippedText& entry : clipped) {
        if (!knownClipped.contains(entry.name))
            unexpected << entry.describe();
    }
    for (const QString& name : knownClipped) {
        QString found;
        for (const ClippedText& entry : clipped) {
            if (entry.name == name)
                found = entry.describe();
        }
        QEXPECT_FAIL("", qPrintable(name + " does not show its whole text yet"), Continue);
        QVERIFY2(found.isEmpty(), qPrintable(found));
    }
    QVERIFY2(unexpected.isEmpty(), qPrintable("clipped texts:\n" + unexpected.join('\n')));
}

QStringList notShownWhole(const QWidget* window, const QStringList& names)
{
    QStringList faults;
    for (const QString& name : names) {
        const QWidget* widget = window->findChild<QWidget*>(name);
        if (!widget) {
            faults << name + ": missing";
            continue;
        }
        if (!widget->isVisibleTo(window)) {
            faults << name + ": hidden";
            continue;
        }
        const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (!window->rect().contains(area))
            faults << QString("%1: at %2,%3 %4x%5 outside the window")
                          .arg(name)
                          .arg(area.x())
                          .arg(area.y())
                          .arg(area.width())
                          .arg(area.height());
    }
    return faults;
}

void verifyShownWhole(const QWidget* window, const QStringList& names)
{
    const QStringList faults = notShownWhole(window, names);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

void verifyScreenTexts(const QWidget* root, const QList<KnownClip>& known)
{
    QStringList names;
    for (const KnownClip& clip : known)
        if (!names.contains(clip.name))
            names << clip.name;
    for (const ClippedText& entry : clippedTexts(root)) {
        if (!names.contains(entry.name))
            continue;
        bool listed = false;
        for (const KnownClip& clip : known)
            listed = listed || (clip.name == entry.name && clip.text == entry.text);
        QVERIFY2(listed, qPrintable("clipped: " + entry.describe()));
    }
    verifyTextsFit(root, names);
}

namespace {
QDateTime screenClockTime()
{
    return QDateTime(QDate(2026, 3, 1), QTime(5, 30), Qt::UTC);
}
} // namespace

void fixScreenClock()
{
    setSystemUtcClock(&screenClockTime);
}

void verifyShownIn(const QWidget* window, const QWidget* scope, const QStringList& names)
{
    QVERIFY(scope);
    QStringList faults;
    for (const QString& name : names) {
        const QWidget* widget = scope->findChild<QWidget*>(name);
        if (widget && window->findChildren<QWidget*>(name).size() > 1) {
            if (!widget->isVisibleTo(window) || !window->rect().contains(areaIn(window, widget)))
                faults << name + ": hidden or outside the window";
        } else {
            faults << notShownWhole(window, {name});
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}
