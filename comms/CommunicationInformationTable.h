#ifndef COMMUNICATIONINFORMATIONTABLE_H
#define COMMUNICATIONINFORMATIONTABLE_H

#include <QStringList>
#include <QWidget>

// The communication monitor: the sentences of one chosen channel as they come and go.
class CommunicationInformationTable : public QWidget
{
    Q_OBJECT
public:
    explicit CommunicationInformationTable(QWidget* parent = nullptr);

    QStringList getChannelNames() const { return channel_names; }

private:
    QStringList channel_names;
};

#endif // COMMUNICATIONINFORMATIONTABLE_H
