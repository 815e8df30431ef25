/*
 * Arranges one or two echogram views in a grid and keeps their channel, font size and frame in
 * step with the page's settings. setupForPage makes the views, connects the setting descriptors
 * and creates the grid last; until then changeLayout returns at once. A new split setting or a new
 * source ends in changeLayout, which refills the same grid. The widget sizes itself by copying its
 * parent's size when it is shown, painted or resized.
 */
#include "screens/RuntimeWidgetES.h"

#include <QDebug>
#include <QGridLayout>
#include <QPaintEvent>
#include <QPainter>

#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/OptionIndex.h"
#include "echogram/SingleES_TransducerRuntimeWidget.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"

namespace {
const QString layoutNone = QStringLiteral("None");
const QString layoutVertical = QStringLiteral("Vertical");
const int viewFrameLineWidth = 4;
const int viewSpacing = 10;
// The echogram views' colour before any echo data.
const QColor emptyEchogramColour(Qt::black);
}

RuntimeWidgetES::RuntimeWidgetES(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleDescription("ExcludeFromCL_G");
}

void RuntimeWidgetES::setupForPage(QString page)
{
    // The grid is made at the end of the setup, so its presence marks a finished one. A second
    // call, even with another page letter, changes nothing.
    if (grid_layout)
        return;
    // Page "B" gives "RuntimeScreenSetupB", which serves both as the property name on the local
    // setup and as the group of the descriptors looked up below.
    const QString group = "RuntimeScreenSetup" + page;
    runtime_screen_setup =
        ESDataClass::instance()->getLocalSetup()->property(qPrintable(group)).value<ESRuntimeScreenSetup*>();
    const bool both = page == QLatin1String("C");
    echogram_count = both ? 2 : 1;
    layout_type = both ? layoutVertical : layoutNone;
    for (int i = 0; i < echogram_count; ++i)
        echogram_views.append(new SingleES_TransducerRuntimeWidget(page, getSources(i), this));

    ESDataInfoClass* infos = ESDataInfoClass::instance();
    if (SetupPropertyInfo* font_size = infos->getSetupPropertyInfo("ls", "DigitalFontSize", group))
        connect(font_size, &PropertyInfo::valueChanged, this, &RuntimeWidgetES::changeFontSize);

    if (!both) {
        echogram_views[0]->setChannel(page == QLatin1String("B") ? 1 : 0);
        echogram_views[0]->setFrameShape(QFrame::NoFrame);
    } else {
        if (SetupPropertyInfo* split = infos->getSetupPropertyInfo("ls", "EchogramSplit", group))
            connect(split, &PropertyInfo::valueChanged, this, &RuntimeWidgetES::setLayout_type);
        for (int i = 0; i < echogram_count; ++i) {
            echogram_views[i]->setChannel(i);
            // Both views get the line width although one at a time is framed, so selectConnector
            // only has to switch the shape.
            echogram_views[i]->setFrameLineWidth(viewFrameLineWidth);
        }
        EnumPropertyInfo* selected =
            infos->getLocalSettingsDataInfo()->getEnumPropertyInfo("SelectedConnectorOnRuntimeScreen", "OtherLocalSettings");
        // Exactly one view starts framed: the value "2" frames the second, and a missing
        // descriptor or another value the first.
        const int framed = selected && selected->getCurrentValue() == QLatin1String("2") ? 1 : 0;
        for (int i = 0; i < echogram_count; ++i)
            echogram_views[i]->setFrameShape(i == framed ? QFrame::Box : QFrame::NoFrame);
        // The lambda fixes which view gets the frame, while the connector number comes with the
        // signal, so the frame stays with the touched view whatever channel it draws.
        connect(echogram_views[0], &SingleES_TransducerRuntimeWidget::echogramPressed, this,
                [this](int connector) { selectConnector(connector, 0); });
        connect(echogram_views[1], &SingleES_TransducerRuntimeWidget::echogramPressed, this,
                [this](int connector) { selectConnector(connector, 1); });
    }

    grid_layout = new QGridLayout;
    grid_layout->setSpacing(viewSpacing);
    grid_layout->setContentsMargins(0, 0, 0, 0);
    // Without this the layout would impose the views' minimum size on the widget, and fitToParent
    // could not shrink it to a small holder.
    grid_layout->setSizeConstraint(QLayout::SetNoConstraint);
    setLayout(grid_layout);
    changeLayout();
}

void RuntimeWidgetES::selectConnector(int connector, int framed_view)
{
    ESOtherLocalSettings* other = ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings();
    other->setSelectedConnectorOnRuntimeScreen(connector);
    for (int i = 0; i < echogram_views.size(); ++i)
        echogram_views[i]->setFrameShape(i == framed_view ? QFrame::Box : QFrame::NoFrame);
}

int RuntimeWidgetES::getSources(int index) const
{
    // A wrong index is only logged; the call goes on and reads Echogram1.
    if (index != 0 && index != 1)
        qDebug().noquote() << "Bug in RuntimeWidgetES::getSources, needs to be fixed";
    if (!runtime_screen_setup)
        return 0;
    // A source beyond the options (from the page's settings file) reads as the first, connector 1.
    return OptionIndex::read(runtime_screen_setup, index == 1 ? "Echogram2" : "Echogram1");
}

void RuntimeWidgetES::changeLayout()
{
    if (!grid_layout)
        return;
    const int count = qMin(echogram_count, echogram_views.size());
    // Every view is taken out and hidden first, so one that the second loop leaves out stays
    // hidden. removeWidget does not delete the view, which belongs to this widget.
    for (int i = 0; i < count; ++i) {
        grid_layout->removeWidget(echogram_views[i]);
        echogram_views[i]->setEnabled(false);
        echogram_views[i]->hide();
    }
    for (int i = 0; i < count; ++i) {
        echogram_views[i]->setEnabled(true);
        echogram_views[i]->show();
        // The second view goes to row 0, column 1 when vertical, otherwise to row 1, column 0.
        // With "None" the loop stops after the first view.
        if (layout_type == layoutVertical)
            grid_layout->addWidget(echogram_views[i], 0, i);
        else
            grid_layout->addWidget(echogram_views[i], i, 0);
        if (layout_type == layoutNone)
            break;
    }
}

void RuntimeWidgetES::setLayout_type(QString type)
{
    layout_type = type;
    changeLayout();
}

void RuntimeWidgetES::setEchogramSources(int channel_image_index, QString value)
{
    // "Connector 2" splits into two words and sets the zero-based channel 1. A value without a
    // second word leaves the view's channel as it was.
    const QStringList parts = value.split(' ');
    const bool known_index = channel_image_index >= 0 && channel_image_index < echogram_views.size();
    const QString connector = parts.size() > 1 ? parts[1] : QString();
    if (known_index && (connector == QLatin1String("1") || connector == QLatin1String("2")))
        echogram_views[channel_image_index]->setChannel(connector.toInt() - 1);
    else
        qDebug().noquote() << "Bug in RuntimeWidgetES::setEchogramSources, needs to be fixed";
    changeLayout();
}

void RuntimeWidgetES::changeFontSize(QString font_size)
{
    for (SingleES_TransducerRuntimeWidget* view : qAsConst(echogram_views))
        view->changeFontSize(font_size);
}

void RuntimeWidgetES::fitToParent()
{
    if (QWidget* holder = parentWidget())
        resize(holder->size());
}

void RuntimeWidgetES::paintEvent(QPaintEvent* event)
{
    fitToParent();
    // The views cover the page but for the spacing between page C's two; it takes the colour of an echogram
    // without echo data, so that the page shows no stale pixels there.
    QPainter painter(this);
    painter.fillRect(event->rect(), emptyEchogramColour);
}

void RuntimeWidgetES::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The flag starts true, so the first resize clears it and fits. If that fit causes a nested
    // resize event, the flag turns true again and the nested call does not fit, which ends the
    // recursion.
    resize_toggle = !resize_toggle;
    if (!resize_toggle)
        fitToParent();
}

void RuntimeWidgetES::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitToParent();
}
