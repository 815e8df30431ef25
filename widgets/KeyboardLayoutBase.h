#ifndef KEYBOARDLAYOUTBASE_H
#define KEYBOARDLAYOUTBASE_H

#include <QList>
#include <QString>
#include <QWidget>

#include "widgets/KeyEventInfo.h"

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTimer;

// What the two on-screen keyboard layouts share: the edit line that shows the text being typed, the key
// style scaled with the display, the short highlight after every edit-text change, the physical keyboard
// taken over while shown, and sliding the finger from key to key before lifting it (the key under the
// finger when it is lifted is the one typed).
class KeyboardLayoutBase : public QWidget
{
    Q_OBJECT
public:
    explicit KeyboardLayoutBase(QWidget* parent);

    // The parent's size, or 320 x 240 without a parent.
    virtual QSize initialSize() const;
    QString text() const;
    // Masks the edit line (for passwords).
    void setPasswordEchoMode(bool on);

signals:
    void sigKeyPressed(KeyEventInfo event_info);
    void sigSwitchLayout();

public slots:
    void setText(QString text);

private slots:
    void slotTextChanged(QString);
    void slotTextChangeTimerTimeout();

protected:
    // Builds the edit, changed-edit and key styles for the display scale factor; `rebuilt` is false at
    // construction and true on a resize.
    virtual void buildStyleSheets(bool rebuilt);
    // The keys whose icons follow the font size.
    virtual QList<QPushButton*> iconKeys() const = 0;

    // Creates the edit line with its style, and the text-change timer.
    void createEditLine();
    // A key in `group` under `id`: no focus, ignored size policy, the key style; appended to the key list.
    QPushButton* addKey(QButtonGroup& group, int id, const QString& text);
    // The key's icon from the image, scaled to the key's current size.
    static void setKeyIcon(QPushButton* key, const QString& image);
    // Takes the keys' events to follow the finger.
    void filterKeyEvents();
    void emitKey(int key, const QString& text);
    // The text of the "Enter" key: two carriage returns.
    static QString enterText() { return QStringLiteral("\r\r"); }
    // The integer part of 24 x the display scale factor.
    static int fontPixels();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QString edit_style;
    QString changed_edit_style;
    QString key_style;
    QLineEdit* edit_line = nullptr;
    QList<QPushButton*> keys;
    QTimer* text_change_timer = nullptr;

private:
    void slideTo(const QPoint& globalPos);
    void liftAt(const QPoint& globalPos);
};

#endif // KEYBOARDLAYOUTBASE_H
