#include "widgets/ClearButtonFace.h"

#include <QEvent>
#include <QImage>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// The style option the button paints itself with.
struct OptionOf : QPushButton
{
    using QPushButton::initStyleOption;
};

} // namespace

bool ClearButtonFace::Look::operator==(const Look& other) const
{
    return size == other.size && qFuzzyCompare(ratio, other.ratio) && down == other.down && checked == other.checked
        && underMouse == other.underMouse && focused == other.focused && enabled == other.enabled
        && isDefault == other.isDefault && flat == other.flat && icon == other.icon && text == other.text
        && styleSheet == other.styleSheet;
}

ClearButtonFace::ClearButtonFace(QPushButton* pushButton)
    : QObject(pushButton)
    , button(pushButton)
{
    setObjectName(QStringLiteral("clear_button_face"));
    pushButton->installEventFilter(this);
}

ClearButtonFace* ClearButtonFace::keep(QPushButton* pushButton)
{
    if (!pushButton)
        return nullptr;
    if (auto* existing = pushButton->findChild<ClearButtonFace*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new ClearButtonFace(pushButton);
}

ClearButtonFace::Look ClearButtonFace::currentLook() const
{
    Look now;
    now.size = button->size();
    now.ratio = button->devicePixelRatioF();
    now.down = button->isDown();
    now.checked = button->isChecked();
    now.underMouse = button->underMouse();
    now.focused = button->hasFocus();
    now.enabled = button->isEnabled();
    now.isDefault = button->isDefault();
    now.flat = button->isFlat();
    now.text = button->text();
    now.icon = button->icon().cacheKey();
    now.styleSheet = button->styleSheet();
    return now;
}

// What the button's paint event draws (its style's push button control, with the button's own option), its
// background and children left out, onto a clear image: whether not a pixel of it shows.
bool ClearButtonFace::drawsNothing()
{
    ++lookCount;
    const qreal ratio = button->devicePixelRatioF();
    QImage face(button->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    // An image that could not be made tells nothing: the button paints itself.
    if (face.isNull())
        return false;
    face.setDevicePixelRatio(ratio);
    face.fill(Qt::transparent);
    QStyleOptionButton option;
    (button->*(&OptionOf::initStyleOption))(&option);
    {
        QStylePainter painter(&face, button);
        painter.setFont(button->font());
        painter.setPen(button->palette().color(button->foregroundRole()));
        painter.drawControl(QStyle::CE_PushButton, option);
    }
    for (int y = 0; y < face.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(face.constScanLine(y));
        for (int x = 0; x < face.width(); ++x) {
            if (line[x] != 0)
                return false;
        }
    }
    return true;
}

bool ClearButtonFace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != button)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        // A background Qt paints before the paint event from the style sheet is not the paint event's to skip.
        if (button->testAttribute(Qt::WA_StyledBackground))
            break;
        const Look now = currentLook();
        if (!known || !(now == look)) {
            clear = drawsNothing();
            look = now;
            known = true;
        }
        if (clear)
            return true;
        break;
    }
    case QEvent::Move:
        break;
    default:
        known = false;
        break;
    }
    return QObject::eventFilter(watched, event);
}
