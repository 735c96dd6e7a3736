/*
 * Builds and keeps the preset thumbnail controls of two Qt frames. build() draws every entry of
 * Thumbnails() once while a ThumbnailDrawingScope holds the engine in its thumbnail state, puts
 * one control per entry into its panel's vertical layout, and ties its click or double-click to
 * presetChosen. m_thumbnails keeps the controls in Thumbnails() order, so index i of one list is
 * entry i of the other; presetForPicture and resizeThumbnails depend on that. The event filter
 * installed by the constructor resizes a panel's controls whenever that panel is resized, but only
 * after build().
 */
#include "ThumbnailPanels.h"

#include "Engine.h"
#include "QtCanvas.h"
#include "Raster.h"
#include "Translator.h"
#include "VandlBasicImage.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>

namespace fenster {

namespace {

// Space around the stacked thumbnails inside their panel.
constexpr int kPanelMargin = 2;

} // namespace

QImage DrawThumbnailPicture(const Thumbnail& thumbnail, const QFont& font)
{
    const ThumbnailPanelLayout& layout = Layout(thumbnail.panel);
    QImage bitmap(layout.bitmapSide, layout.bitmapSide, QImage::Format_ARGB32);
    bitmap.fill(Qt::white);
    {
        // The painter must be destroyed before AutoCrop reads the bitmap, which is why painting
        // sits in its own block, with canvas.finish() running before that.
        QPainter painter(&bitmap);
        painter.setFont(font);
        QtCanvas canvas(painter);
        canvas.setFont(font);
        DrawWindow(canvas, layout.drawMargin, layout.drawMargin, bitmap.width(), bitmap.height(),
            thumbnail.description, EdgeDimensions::Off, 0, 0, 0.0);
        canvas.finish();
    }
    return AutoCrop(bitmap, kThumbnailCropThreshold, kThumbnailCropMargin);
}

// Saves the outline width and the view before overriding them, so the destructor can put both
// back.
ThumbnailDrawingScope::ThumbnailDrawingScope()
    : m_outlineWidth(Settings().Rahmen)
{
    Settings().Rahmen = kThumbnailOutlineWidth;
    Engine().HighlightSelection = false;
    // A thumbnail shows its preset as the menu names it, from inside.
    m_view = Engine().view;
    Engine().view = ViewSide::Inside;
}

// The outline width and view return to their saved values, while the highlight is always switched
// on, whatever it was before.
ThumbnailDrawingScope::~ThumbnailDrawingScope()
{
    Settings().Rahmen = m_outlineWidth;
    Engine().HighlightSelection = true;
    Engine().view = m_view;
}

ThumbnailPanels::ThumbnailPanels(QFrame& windowPanel, QFrame& doorPanel, QObject* parent)
    : QObject(parent)
    , m_windowPanel(windowPanel)
    , m_doorPanel(doorPanel)
{
    for (QFrame* panel : { &m_windowPanel, &m_doorPanel }) {
        // Constructed with the panel as parent, the layout becomes the panel's own layout, which
        // build() later fills through panel.layout().
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
        layout->setSpacing(kPanelMargin);
        layout->setAlignment(Qt::AlignTop);
        panel->installEventFilter(this);
    }
}

QFrame& ThumbnailPanels::frame(ThumbnailPanel panel) const
{
    return panel == ThumbnailPanel::Windows ? m_windowPanel : m_doorPanel;
}

void ThumbnailPanels::build(const QFont& font)
{
    // built() means m_thumbnails is not empty, so a second call adds no duplicate controls.
    if (built())
        return;
    // One scope for the whole loop: every picture is drawn in the thumbnail state, and the engine
    // state is restored once, when build() ends or throws.
    const ThumbnailDrawingScope scope;
    for (const Thumbnail& thumbnail : Thumbnails()) {
        const ThumbnailPanelLayout& layout = Layout(thumbnail.panel);
        QFrame& panel = frame(thumbnail.panel);
        auto* image = new TVandlBasicImage(&panel);
        const PresetId preset = thumbnail.preset;
        image->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(layout.objectName)).arg(thumbnail.position));
        image->setAccessibleName(TranslateText(QString::fromUtf8(Preset(preset).caption)));
        image->setAccessibleDescription(QString::fromLatin1(thumbnail.description));
        // The control is first made square at controlSide, then its height is fixed at
        // controlHeight, which the panel's resize later replaces.
        image->resize(layout.controlSide, layout.controlSide);
        image->setBitmap(DrawThumbnailPicture(thumbnail, font));
        image->setFixedHeight(layout.controlHeight);
        // The lambda captures the preset by value, so each control emits its own preset even after
        // the loop variable is gone.
        if (thumbnail.trigger == ThumbnailTrigger::Click)
            connect(image, &TVandlBasicImage::clicked, this, [this, preset] { emit presetChosen(preset); });
        else
            connect(image, &TVandlBasicImage::doubleClicked, this, [this, preset] { emit presetChosen(preset); });
        panel.layout()->addWidget(image);
        // Pushed in loop order, keeping index i of m_thumbnails equal to entry i of Thumbnails().
        m_thumbnails.push_back(image);
    }
    m_windowPanel.setFixedWidth(kThumbnailPanelWidth);
    m_doorPanel.setFixedWidth(kThumbnailPanelWidth);
}

void ThumbnailPanels::setPanelsVisible(bool visible)
{
    m_windowPanel.setVisible(visible);
    m_doorPanel.setVisible(visible);
}

std::optional<PresetId> ThumbnailPanels::presetForPicture(const QImage& picture) const
{
    if (picture.isNull())
        return std::nullopt;
    const RasterImage dropped = FromQImage(picture);
    const auto thumbnails = Thumbnails();
    // The loop stops at the shorter list, and the first equal bitmap wins if two thumbnails look
    // alike.
    for (std::size_t i = 0; i < m_thumbnails.size() && i < thumbnails.size(); ++i) {
        if (BitmapsEqual(FromQImage(m_thumbnails[i]->bitmap()), dropped))
            return thumbnails[i].preset;
    }
    return std::nullopt;
}

bool ThumbnailPanels::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes that come before build() are ignored, since there are no controls to size yet.
    if (event->type() == QEvent::Resize && built()) {
        if (watched == &m_windowPanel)
            resizeThumbnails(ThumbnailPanel::Windows);
        else if (watched == &m_doorPanel)
            resizeThumbnails(ThumbnailPanel::Doors);
    }
    // The base result is returned, so the resize still reaches the panel itself.
    return QObject::eventFilter(watched, event);
}

void ThumbnailPanels::resizeThumbnails(ThumbnailPanel panel)
{
    // Every control of the panel gets the same height, derived from the panel's current height.
    const int height = ThumbnailHeight(panel, frame(panel).height());
    const auto thumbnails = Thumbnails();
    for (std::size_t i = 0; i < m_thumbnails.size(); ++i) {
        if (thumbnails[i].panel == panel)
            m_thumbnails[i]->setFixedHeight(height);
    }
}

} // namespace fenster
