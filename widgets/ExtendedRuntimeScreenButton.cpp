/*
 * Ties the labels and push buttons built by the base class to one descriptor at a time.
 * setPropertyInfo() first releases the old descriptor, then hands the push areas to the new one,
 * copies its texts into the labels and connects for later changes; the destructor releases through
 * the same path. Sizing is separate: resizeToSize() turns a wanted size into two factors and
 * scaleChildren() applies them to the whole face.
 */
#include "widgets/ExtendedRuntimeScreenButton.h"

#include <algorithm>

#include <QLabel>
#include <QPushButton>

#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "widgets/TextFitting.h"

namespace {

// Null for a null descriptor, another type or a one-way list. Binding and unbinding both ask here,
// so a descriptor must give the same answer both times for the push areas it was given to be the
// ones taken back.
EnumPropertyInfo* twoWayOptionList(PropertyInfo* info)
{
    auto* options = qobject_cast<EnumPropertyInfo*>(info);
    return options && options->isBidirectionalChange() ? options : nullptr;
}

} // namespace

ExtendedRuntimeScreenButton::ExtendedRuntimeScreenButton(QSize size, QWidget* parent)
    : RuntimeScreenButton(parent)
    , titleLabel(findChild<QLabel*>(QStringLiteral("text_label")))
    , valueLabel(findChild<QLabel*>(QStringLiteral("value_label")))
    , upButton(findChild<QPushButton*>(QStringLiteral("up_btn")))
    , downButton(findChild<QPushButton*>(QStringLiteral("down_btn")))
    , singleButton(findChild<QPushButton*>(QStringLiteral("single_btn")))
{
    // The single button's unscaled size becomes the design size. It has to be taken before
    // resizeToSize(), which divides by it and then scales that very button.
    setBaseSize(singleButton->size());
    resizeToSize(size);
}

ExtendedRuntimeScreenButton::~ExtendedRuntimeScreenButton()
{
    // With null the function returns right after the release, so the two flags have no effect.
    setPropertyInfo(nullptr, false, false);
}

void ExtendedRuntimeScreenButton::setPropertyInfo(PropertyInfo* info, bool show_name, bool show_value)
{
    // The release comes before boundInfo is overwritten, because unbindPushAreas() reads it.
    // Disconnecting a signal that was never connected does nothing, so the flags of the previous
    // call need not be remembered.
    if (boundInfo) {
        disconnect(boundInfo, &PropertyInfo::displayedNameChanged, this, &ExtendedRuntimeScreenButton::followPlainTitle);
        disconnect(boundInfo, &PropertyInfo::textChanged, this, &ExtendedRuntimeScreenButton::followPlainValue);
        unbindPushAreas();
    }
    boundInfo = info;
    if (!boundInfo)
        return;

    // The two-way test goes first; a setup descriptor that fails it gets the single full-face
    // button instead.
    if (EnumPropertyInfo* options = twoWayOptionList(boundInfo)) {
        options->addAdditionalButton(upButton, false);
        options->addReverseButton(downButton);
    } else if (auto* setting = qobject_cast<SetupPropertyInfo*>(boundInfo)) {
        setting->addAdditionalButton(singleButton, false);
    } else {
        // Such a descriptor gets no push area, but its texts are still shown and followed below.
        qWarning("A runtime button binds only setup descriptors; %s is shown but not bound",
                 qPrintable(boundInfo->getName()));
    }
    // A new binding is shown at once, the descriptor's changes a frame at a time.
    if (show_name) {
        const QString name = boundInfo->getDisplayedName();
        showTitle(name, name, false);
        connect(boundInfo, &PropertyInfo::displayedNameChanged, this, &ExtendedRuntimeScreenButton::followPlainTitle,
                Qt::UniqueConnection);
    }
    if (show_value) {
        const QString text = boundInfo->getText();
        showValue(text, text, false);
        connect(boundInfo, &PropertyInfo::textChanged, this, &ExtendedRuntimeScreenButton::followPlainValue,
                Qt::UniqueConnection);
    }
}

void ExtendedRuntimeScreenButton::unbindPushAreas()
{
    if (EnumPropertyInfo* options = twoWayOptionList(boundInfo)) {
        options->removeAdditionalButton(upButton);
        options->removeReverseButton(downButton);
    } else if (auto* setting = qobject_cast<SetupPropertyInfo*>(boundInfo)) {
        setting->removeAdditionalButton(singleButton);
    }
}

void ExtendedRuntimeScreenButton::resizeToSize(QSize size)
{
    if (size.width() == 0 && size.height() == 0)
        return;
    // The base size stays at the design while the children change, so the factors always refer to
    // the design: 340 x 126 against 170 x 63 gives 2 and 2.
    const float sx = float(double(size.width()) / baseSize().width());
    const float sy = float(double(size.height()) / baseSize().height());
    scaleChildren(sx, sy);
}

void ExtendedRuntimeScreenButton::scaleChildren(float sx, float sy)
{
    // The tighter axis decides the font: factors 2 and 1.5 take a 10 point font to 15, not 20.
    const float fontScale = std::min(sx, sy);
    for (QWidget* child : findChildren<QWidget*>()) {
        const QRect old = child->geometry();
        // Geometry is relative to each child's own parent, so applying the same factors once at
        // every level keeps nested children in proportion.
        const QRect scaled(int(old.x() * sx), int(old.y() * sy), int(old.width() * sx), int(old.height() * sy));
        const int pointSize = int(child->font().pointSize() * fontScale);
        // A font set in pixels, or one that would shrink to nothing, keeps its size.
        if (child->font().pointSize() > 0 && pointSize > 0) {
            QFont font = child->font();
            font.setPointSize(pointSize);
            child->setFont(font);
        }
        child->setGeometry(scaled);
        child->setBaseSize(scaled.size());
    }
}

QFont ExtendedRuntimeScreenButton::titleFont() const
{
    return titleLabel->font();
}

QFont ExtendedRuntimeScreenButton::valueFont() const
{
    return valueLabel->font();
}

void ExtendedRuntimeScreenButton::setTitleFont(const QFont& font)
{
    titleLabel->setFont(font);
}

void ExtendedRuntimeScreenButton::setValueFont(const QFont& font)
{
    valueLabel->setFont(font);
}

void ExtendedRuntimeScreenButton::keepValueBelowTitle()
{
    TextFitting::TextPlace title;
    // Without a place for the title there is nothing to measure against, and the value keeps its
    // geometry.
    if (!TextFitting::placeOf(titleLabel, title, TextFitting::Covers::Ignored))
        return;
    const int titleHeight = title.text.isEmpty()
        ? 0
        : TextFitting::textSize(titleLabel->font(), title.text, title.flags, title.rich, title.box.width()).height();
    const QRect face = singleButton->geometry();
    // The top edge moves down by the title's height, at most to the bottom of the face. On a face
    // 63 high a title of 20 leaves the value 43, and a title of 80 leaves it 0 rather than a
    // negative height.
    valueLabel->setGeometry(face.adjusted(0, qMin(titleHeight, face.height()), 0, 0));
}
