#ifndef OPTIONSELECTOR_H
#define OPTIONSELECTOR_H

#include <QObject>
#include <QString>
#include <QStringList>

class SetupLongPressScreen;

// Offers a list of texts in the shared list dialog and hands back the one picked. The selector listens to the
// dialog only from its own openDialog until the dialog closes, so the dialog's later uses by other screens do
// not reach it. Opening twice without a close in between listens twice: one pick is then reported twice.
class OptionSelector : public QObject
{
    Q_OBJECT
public:
    explicit OptionSelector(QObject* parent = nullptr);

    // Each call adds one connection of the dialog's closed() to the end of listening.
    void setDialog(SetupLongPressScreen* dialog);
    void setTitle(const QString& title);
    void setDialogAndTitle(SetupLongPressScreen* dialog, const QString& title);

signals:
    void optionSelectedSig(QString option);

public slots:
    // Nothing without a dialog; otherwise shows the options under the title, without the auto button.
    void openDialog(QStringList options);

protected slots:
    virtual void optionSelected(QString option);
    void createConnectionsToDialog();
    void destroyConnectionsToDialog();

private:
    SetupLongPressScreen* dialog = nullptr;
    QString title;
};

#endif // OPTIONSELECTOR_H
