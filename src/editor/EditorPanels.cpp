// The main window's panels: the property panel's place, the drawing area
// between the two preset columns, the host bar and the status bar.

#include "Fenstereditor.h"

#include "DrawingArea.h"
#include "PropertyPanel.h"

#include "PictureLoader.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace fenster {

namespace {

// Forty-four is the fixed button height of 28 plus the host bar's top and bottom margins of 8
// each, so the buttons fill the bar exactly.
constexpr int kHostBarHeight = 44;

} // namespace

// Builds the root column (menu, centre row, host bar); m_mainMenu, m_document and m_pictures must
// already exist, and createStatusBar must come after because it appends to m_rootLayout.
void TFenstereditor::createPanels()
{
    m_rootLayout = new QVBoxLayout(this);
    m_rootLayout->setContentsMargins(0, 0, 0, 0);
    m_rootLayout->setSpacing(0);
    // Held as the layout's menu bar rather than an item, so it sits above every row and never
    // takes stretch.
    m_rootLayout->setMenuBar(m_mainMenu);

    auto* centre = new QHBoxLayout;
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);

    m_panel = new PropertyPanel(*m_document, this);
    // PanelEdit and m_panel name the same widget; code that hides one hides the other.
    PanelEdit = m_panel;

    PanelTuerImages = new QFrame(this);
    PanelTuerImages->setObjectName(QStringLiteral("PanelTuerImages"));
    // Both preset columns are 90 pixels wide and start hidden.
    PanelTuerImages->setFixedWidth(90);
    PanelTuerImages->hide();

    PanelPaintbox = new QFrame(this);
    PanelPaintbox->setObjectName(QStringLiteral("PanelPaintbox"));
    // Filling the background lets the white Window colour set by RepaintDrawing show around the
    // drawing.
    PanelPaintbox->setAutoFillBackground(true);
    auto* paintLayout = new QVBoxLayout(PanelPaintbox);
    paintLayout->setContentsMargins(0, 0, 0, 0);
    // The drawing area shares the document and the picture set by reference, so it must not
    // outlive them.
    PaintBox1 = new DrawingArea(*m_document, *m_pictures, PanelPaintbox);
    paintLayout->addWidget(PaintBox1);

    PanelFensterImages = new QFrame(this);
    PanelFensterImages->setObjectName(QStringLiteral("PanelFensterImages"));
    PanelFensterImages->setFixedWidth(90);
    PanelFensterImages->hide();

    // On a small screen or at a large scale factor the panel is taller than
    // the window may be: it scrolls instead of pushing the window off the
    // screen. The scroll bar takes room only while it is needed.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("PanelEditScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel stretches to the viewport's height and scrolls only when its own height exceeds
    // it.
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(PanelEdit);
    // The start width assumes no scroll bar; the handler below widens it once one is needed.
    scroller->setFixedWidth(PanelEdit->maximumWidth());
    // A range maximum above zero means the panel overflows: the width becomes the panel's maximum
    // width plus the bar's hinted width, e.g. 300 + 17 = 317, and falls back to 300 once the
    // maximum drops to 0.
    connect(scroller->verticalScrollBar(), &QScrollBar::rangeChanged, scroller, [scroller](int, int maximum) {
        const int bar = maximum > 0 ? scroller->verticalScrollBar()->sizeHint().width() : 0;
        scroller->setFixedWidth(scroller->widget()->maximumWidth() + bar);
    });
    centre->addWidget(scroller);
    centre->addWidget(PanelTuerImages);
    // Only the drawing area has a stretch factor, so every pixel of spare width goes to it while
    // the fixed-width columns keep their 90.
    centre->addWidget(PanelPaintbox, 1);
    centre->addWidget(PanelFensterImages);
    // The centre row takes all spare height; the host bar and status bar keep their fixed heights.
    m_rootLayout->addLayout(centre, 1);

    // The host bar: fixed button places, so that a host's scripts find them.
    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(kHostBarHeight);
    auto* hostLayout = new QHBoxLayout(Panel4);
    hostLayout->setContentsMargins(8, 8, 8, 8);
    hostLayout->setSpacing(6);
    // Each button gets a standard icon, a fixed 90 by 28 size and Panel4 as parent; autoDefault is
    // off so that none of them takes the default role when it gets focus.
    const auto button = [this](const char* objectName, const char* caption, QStyle::StandardPixmap glyph) {
        auto* b = new QPushButton(style()->standardIcon(glyph), QString::fromUtf8(caption), Panel4);
        b->setObjectName(QLatin1String(objectName));
        b->setFixedSize(90, 28);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = button("BitBtn1", "OK", QStyle::SP_DialogOkButton);
    FensterEntfernen = button("FensterEntfernen", "Entfernen", QStyle::SP_DialogNoButton);
    BitBtn2 = button("BitBtn2", "Abbrechen", QStyle::SP_DialogCancelButton);
    hostLayout->addWidget(BitBtn1);
    hostLayout->addWidget(FensterEntfernen);
    // The stretch keeps "OK" and "Entfernen" at the left and pushes "Abbrechen" to the right edge.
    hostLayout->addStretch(1);
    hostLayout->addWidget(BitBtn2);
    // Hidden until FirstShow finds a host file outside read-only mode.
    Panel4->hide();
    m_rootLayout->addWidget(Panel4);

}

// Appended after Panel4, so the status bar always sits at the very bottom, 20 pixels high and
// without a size grip.
void TFenstereditor::createStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(20);
    statusPosition = new QLabel(StatusBar1);
    statusPosition->setObjectName(QStringLiteral("statusPosition"));
    statusPosition->setAccessibleName(QStringLiteral("Position"));
    // Fixed widths keep the prompt from moving sideways as the position text grows or shrinks.
    statusPosition->setFixedWidth(350);
    statusPrompt = new QLabel(StatusBar1);
    statusPrompt->setObjectName(QStringLiteral("statusPrompt"));
    statusPrompt->setAccessibleName(QStringLiteral("Modus"));
    statusPrompt->setFixedWidth(200);
    StatusBar1->addWidget(statusPosition);
    StatusBar1->addWidget(statusPrompt);
    m_rootLayout->addWidget(StatusBar1);
}

} // namespace fenster
