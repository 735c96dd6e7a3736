// The main window's menu: every command as one line of a table, and the
// menu tree as lists of command names.

#include "Fenstereditor.h"

#include "DocumentCommands.h"
#include "EditorDocument.h"
#include "Interaction.h"
#include "MacroCommands.h"
#include "Output.h"
#include "PreferenceCommands.h"
#include "ThumbnailPanels.h"
#include "VectorExportCommands.h"

#include "CodePage.h"
#include "DiskFiles.h"
#include "Log.h"
#include "Translator.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

namespace fenster {

namespace {

// Whether a command can be checked and how it starts: None is a plain command, Off and On are
// checkable and start unchecked or checked.
enum class Check { None, Off, On };
// What a command does, given the main window that holds its parts.
using Handler = void (*)(TFenstereditor&);

struct CommandEntry {
    // Becomes the QAction's object name; action(), the radio groups and the menu lists all find
    // the command by it.
    const char* name; // the handler's name without "Click"
    const char* caption;
    // Parsed as QKeySequence portable text such as "Ctrl+Alt+C"; the empty string parses to an
    // empty sequence, which means no shortcut.
    const char* shortcut; // portable text, empty for none
    Check check;
    // Every entry of kCommands gives one, so every command starts enabled; a lambda with no
    // captures converts to this plain function pointer.
    Handler handler; // null: the command is not carried out yet and stays disabled
};

// Ctrl+B belongs to "&Randbemaßung &anzeigen" alone; "Rahmen/Sprossenbreite"
// gets none, so that the shortcut is never ambiguous.
const CommandEntry kCommands[] = {
    { "Neu1", "&Neu", "Shift+F2", Check::None,
        [](TFenstereditor& w) { w.documents().Neu1Click(); } },
    { "Laden1", "&Laden", "Ctrl+O", Check::None,
        [](TFenstereditor& w) { w.documents().Laden1Click(); } },
    { "Speichern1", "&Speichern", "Ctrl+S", Check::None,
        [](TFenstereditor& w) { w.documents().Speichern1Click(); } },
    { "Speichernunter1", "Speichern &unter...", "", Check::None,
        [](TFenstereditor& w) { w.documents().Speichernunter1Click(); } },
    { "Rueckgaengig1", "Rückgängig", "Alt+Backspace", Check::None, [](TFenstereditor& w) { w.document().undo(); } },
    { "Wiederherstellen1", "Wiederherstellen", "Ctrl+Y", Check::None, [](TFenstereditor& w) { w.document().redo(); } },
    { "InZwischenablage1", "In &Zwischenablage", "Ctrl+C", Check::None, [](TFenstereditor& w) { w.output().InZwischenablage1Click(); } },
    { "InZwischenablagekonstanterMassstab1", "In Zwischenablage konstanter Massstab", "Ctrl+Alt+C", Check::None,
        [](TFenstereditor& w) { w.output().InZwischenablagekonstanterMassstab1Click(); } },
    { "InZwischenablagealsMeta1", "In Zwischenablage (als &Meta)", "", Check::None,
        [](TFenstereditor& w) { w.output().InZwischenablagealsMeta1Click(); } },
    { "ExportalsBitmap1", "Export als Bitmap", "", Check::None, [](TFenstereditor& w) { w.output().ExportalsBitmap1Click(); } },
    { "ExportalsBitmpakonstanterMassstab1", "Export als Bitmap konstanter Massstab", "Ctrl+Alt+B", Check::None,
        [](TFenstereditor& w) { w.output().ExportalsBitmpakonstanterMassstab1Click(); } },
    { "ExportalsPDFSVG1", "Export als PDF/SVG…", "", Check::None, [](TFenstereditor& w) { w.vectorExports().ExportalsPDFSVG1Click(); } },
    { "ExportalsDXF1", "Export als DXF…", "", Check::None, [](TFenstereditor& w) { w.vectorExports().ExportalsDXF1Click(); } },
    { "OptimierteHhebreite1", "Optimierte Höhe/Breite", "", Check::On, [](TFenstereditor& w) { w.output().OptimierteHhebreite1Click(w.action(QStringLiteral("OptimierteHhebreite1"))->isChecked()); } },
    { "Druckereinrichtung1", "Drucker&einrichtung", "", Check::None, [](TFenstereditor& w) { w.output().Druckereinrichtung1Click(); } },
    { "Fensterdrucken1", "Fenster &drucken", "Ctrl+P", Check::None, [](TFenstereditor& w) { w.output().Fensterdrucken1Click(); } },
    { "FensterdruckenBitmap1", "Fenster drucken (als &Bitmap)", "", Check::None,
        [](TFenstereditor& w) { w.output().FensterdruckenBitmap1Click(); } },
    { "Druckvorschau1", "Druckvorschau", "", Check::None, [](TFenstereditor& w) { w.output().Druckvorschau1Click(); } },
    { "Aktuelleeinstellungenspeichern1", "Aktuelle Einstellungen speichern", "", Check::None,
        [](TFenstereditor& w) { w.preferenceCommands().Aktuelleeinstellungenspeichern1Click(); } },
    { "Einstellungenneuladen1", "Einstellungen neu laden", "", Check::None,
        [](TFenstereditor& w) { w.preferenceCommands().Einstellungenneuladen1Click(); } },
    { "Rcksetzen1", "Rücksetzen auf Voreinstellung", "", Check::None, [](TFenstereditor& w) { w.preferenceCommands().Rcksetzen1Click(); } },
    { "Beenden1", "&Beenden", "", Check::None, [](TFenstereditor& w) { w.close(); } },

    { "Fenstermodus1", "&Fenstermodus", "Ctrl+F1", Check::On, [](TFenstereditor& w) { w.interaction().Fenstermodus1Click(); } },
    { "Bitmapmodus1", "&Symbolmodus", "Ctrl+F2", Check::Off, [](TFenstereditor& w) { w.interaction().Bitmapmodus1Click(); } },
    { "Masslinienmodus1", "&Maßlinienmodus", "Ctrl+F3", Check::Off,
        [](TFenstereditor& w) { w.interaction().Masslinienmodus1Click(); } },
    { "AnsichtvonAussen1", "&Ansicht von außen", "", Check::Off, [](TFenstereditor& w) { w.AnsichtvonAussen1Click(); } },
    { "Hlfsvorschau1", "Hlfsvorschau", "Ctrl+H", Check::Off, [](TFenstereditor& w) { w.thumbnailPanels().setPanelsVisible(w.action(QStringLiteral("Hlfsvorschau1"))->isChecked()); } },

    { "massanzeigen", "&Randbemaßung &anzeigen", "Ctrl+B", Check::On, [](TFenstereditor& w) { w.massanzeigenClick(); } },
    { "FreiBemassung", "Freie &Bemaßung", "Ctrl+F", Check::Off, [](TFenstereditor& w) { w.interaction().FreiBemassungClick(); } },
    { "FreieBemassungmitFangen1", "Freie Bemaßung mit &Fangen vertitikal/horizontal", "Ctrl+Alt+F", Check::Off,
        [](TFenstereditor& w) { w.interaction().FreieBemassungmitFangen1Click(); } },
    { "FreiBemassungmitFangpunkt1", "Frei Bemassung mit Fangpunkt", "", Check::Off,
        [](TFenstereditor& w) { w.interaction().FreiBemassungmitFangpunkt1Click(); } },
    { "Masslinielschen1", "Maßlinie &löschen", "Ctrl+Alt+D", Check::Off,
        [](TFenstereditor& w) { w.interaction().Masslinielschen1Click(); } },
    { "Mazahleneinstellen1", "Maßzahlen &einstellen", "Ctrl+Alt+E", Check::None,
        [](TFenstereditor& w) { w.interaction().Mazahleneinstellen1Click(); } },

    { "Symbolmarkieren1", "Symbol markieren", "", Check::Off, [](TFenstereditor& w) { w.interaction().Bitmapmodus1Click(); } },
    { "Symbollschen1", "Symbol &löschen", "", Check::None, [](TFenstereditor& w) { w.interaction().Symbollschen1Click(); } },
    { "Symbolvergrern1", "Symbol vergrößern", "Ctrl+Z", Check::None, [](TFenstereditor& w) { w.interaction().Symbolvergrern1Click(); } },
    { "Symbolverkleiner1", "Symbol ver&kleinern", "Ctrl+Alt+Z", Check::None,
        [](TFenstereditor& w) { w.interaction().Symbolverkleiner1Click(); } },

    { "Fenstermaendern1", "&Fenstermaße ändern", "Ctrl+M", Check::None, [](TFenstereditor& w) { w.macros().Berechnungen1Click(); } },
    { "Schrift1", "Schrift", "", Check::None,
        [](TFenstereditor& w) { w.preferenceCommands().Schrift1Click(); } },
    { "Zeichenfarbe1", "&Zeichenfarbe", "", Check::None,
        [](TFenstereditor& w) { w.preferenceCommands().Zeichenfarbe1Click(); } },
    { "RandlinienstaerkePlus1", "Randlinienstärke +", "Ctrl+R", Check::None,
        [](TFenstereditor& w) { w.preferenceCommands().RandlinienstaerkePlus1Click(); } },
    { "RandlinienstaerkeMinus1", "Randlinienstärke -", "Ctrl+Alt+R", Check::None,
        [](TFenstereditor& w) { w.preferenceCommands().RandlinienstaerkeMinus1Click(); } },
    { "RandlinienstaerkeStandard1", "Randlinienstärke Standard", "", Check::None,
        [](TFenstereditor& w) { w.preferenceCommands().RandlinienstaerkeStandard1Click(); } },
    { "RahmenSprossenbreite1", "Rahmen/Sprossenbreite", "", Check::None,
        [](TFenstereditor& w) { w.preferenceCommands().RahmenSprossenbreite1Click(); } },
    { "Skalierungsfaktor1", "Skalierungsfaktor", "", Check::None,
        [](TFenstereditor& w) { w.preferenceCommands().Skalierungsfaktor1Click(); } },

    { "Rolladenkasten1", "Rolladenkasten hinzufügen", "", Check::None, [](TFenstereditor& w) { w.macros().Rolladenkastenhinzufgen1Click(); } },
    { "Fensterbankanschlag1", "Fensterbankanschlag einfügen", "", Check::None, [](TFenstereditor& w) { w.macros().Fensterbankanschlaghinzufgen1Click(); } },
    { "SegmentbogenAnlage1", "Segmentbogen Anlage", "Ctrl+Alt+S", Check::None, [](TFenstereditor& w) { w.macros().SegmentbogenAnlgae1Click(); } },
    { "NeueZeile1", "Nue Zeile untern einfügen", "Ctrl+Ins", Check::None, [](TFenstereditor& w) { w.macros().Zeileeinfgen2Click(); } },

    { "OnlineHilfe1", "Online Hilfe", "", Check::None, [](TFenstereditor& w) { w.reportIfAny(OpenManual(w.programFolder(), OsLanguageCode())); } },
};

// Radio groups of check marks: exactly one or none of them is checked.
struct GroupEntry {
    // The object name given to the QActionGroup.
    const char* name;
    // Object names of commands from kCommands; they are looked up with action(), so each must
    // already exist when the groups are built.
    std::initializer_list<const char*> commands;
};
// A QActionGroup is exclusive by default, so checking one member unchecks the others of its group.
const GroupEntry kGroups[] = {
    { "modeGroup", { "Fenstermodus1", "Bitmapmodus1", "Masslinienmodus1" } },
    { "freeDimensionGroup",
        { "FreiBemassung", "FreieBemassungmitFangen1", "FreiBemassungmitFangpunkt1", "Masslinielschen1" } },
};

// A menu's entries: command names, "-" for a separator, "[Caption" opens a
// submenu that "]" closes.
struct MenuEntry {
    // Object name of the top-level QMenu; createMenus finds "Symbole1" and "Standardfenster1" by
    // it afterwards.
    const char* name;
    const char* caption;
    // Read in order. A "[" entry opens a submenu under the current menu, and "]" returns to the
    // top menu rather than one level up, so submenus nest only one deep.
    std::initializer_list<const char*> entries;
};
// Each name listed must match a QAction made in createActions; the Standardverglasung names come
// from the glazing presets, not from kCommands.
const MenuEntry kMenus[] = {
    { "Datei1", "&Datei",
        { "Neu1", "Laden1", "Speichern1", "Speichernunter1", "-", "InZwischenablage1",
            "InZwischenablagekonstanterMassstab1", "InZwischenablagealsMeta1", "-", "ExportalsBitmap1",
            "ExportalsBitmpakonstanterMassstab1", "ExportalsPDFSVG1", "ExportalsDXF1", "-", "OptimierteHhebreite1", "-", "Druckereinrichtung1",
            "Fensterdrucken1", "FensterdruckenBitmap1", "Druckvorschau1", "-", "[Einstellungen", "Aktuelleeinstellungenspeichern1",
            "Einstellungenneuladen1", "-", "Rcksetzen1", "]", "-", "Beenden1" } },
    { "Bearbeiten1", "B&earbeiten", { "Rueckgaengig1", "Wiederherstellen1" } },
    { "Modus1", "&Modus", { "Fenstermodus1", "Bitmapmodus1", "Masslinienmodus1", "-", "AnsichtvonAussen1", "-", "Hlfsvorschau1" } },
    { "Bemassung1", "&Bemaßung",
        { "massanzeigen", "-", "FreiBemassung", "FreieBemassungmitFangen1", "FreiBemassungmitFangpunkt1",
            "Masslinielschen1", "Mazahleneinstellen1" } },
    // The symbol pictures of the program folder follow the separator.
    { "Symbole1", "&Symbole", { "Symbolmarkieren1", "Symbollschen1", "Symbolvergrern1", "Symbolverkleiner1", "-" } },
    { "Fenstereinstellungen1", "&Fenstereinstellungen",
        { "Fenstermaendern1", "-", "Schrift1", "Zeichenfarbe1", "-", "RandlinienstaerkePlus1",
            "RandlinienstaerkeMinus1", "RandlinienstaerkeStandard1", "-", "RahmenSprossenbreite1", "-",
            "Skalierungsfaktor1" } },
    { "Makros1", "Makros",
        { "Rolladenkasten1", "Fensterbankanschlag1", "-", "SegmentbogenAnlage1", "-", "NeueZeile1" } },
    // Filled from the program folder's standard windows.
    { "Standardfenster1", "Standardfenster", {} },
    { "Standardverglasung1", "Standardverglasung",
        { "Kippflgel2", "-", "RechtsDrehflgel1", "LinksDrehflgel1", "-", "RechtsDrehKippflgel1",
            "LinksDrehKippflgel1", "-", "Festverglast1", "-", "rDrehkipplinks1", "rDrehkiprechts1", "-", "rlinks1",
            "rrechts1", "-", "rKipp1", "-", "LeerfeldWand1" } },
    { "Hilfe1", "&Hilfe", { "OnlineHilfe1" } },
};

} // namespace

// Creates one QAction per kCommands entry and one per glazing preset, all as direct children of
// the main window, then builds the radio groups and keeps the Randbemaßung action. It must run
// before createMenus, because both steps look commands up by name among the window's children.
void TFenstereditor::createActions()
{
    for (const CommandEntry& entry : kCommands) {
        // The window is the parent and owns the action; the menus added later only refer to it.
        auto* command = new QAction(QString::fromUtf8(entry.caption), this);
        command->setObjectName(QLatin1String(entry.name));
        command->setShortcut(QKeySequence::fromString(QLatin1String(entry.shortcut), QKeySequence::PortableText));
        // WindowShortcut makes the key work anywhere in the main window while the menu is closed.
        command->setShortcutContext(Qt::WindowShortcut);
        // Checkable exactly when the entry says Off or On; only On starts checked.
        command->setCheckable(entry.check != Check::None);
        command->setChecked(entry.check == Check::On);
        command->setEnabled(entry.handler != nullptr);
        // Each trigger calls the handler with the window itself, wrapped in guarded; the handler
        // pointer is captured by value.
        if (const Handler handler = entry.handler)
            connect(command, &QAction::triggered, this,
                [this, handler] { guarded([this, handler] { handler(*this); }); });
    }
    // "Standardverglasung": one command per preset of the model's table,
    // named after its handler without "Click".
    for (const GlazingPreset& preset : GlazingPresets()) {
        QString name = QLatin1String(preset.handler);
        // Drops the five characters of "Click": a handler named "X1Click" gives "X1", the form in
        // which kMenus lists the preset.
        name.chop(5);
        auto* command = new QAction(QString::fromUtf8(preset.caption), this);
        command->setObjectName(name);
        command->setShortcut(QKeySequence::fromString(QLatin1String(preset.shortcut), QKeySequence::PortableText));
        command->setShortcutContext(Qt::WindowShortcut);
        // The id is copied into the lambda, so each action runs its own preset after the loop has
        // moved on.
        const PresetId id = preset.id;
        connect(command, &QAction::triggered, this, [this, id] { guarded([this, id] { runPreset(id); }); });
    }
    // The groups are built only after all commands exist, since action() finds only actions
    // already created.
    for (const GroupEntry& entry : kGroups) {
        auto* group = new QActionGroup(this);
        group->setObjectName(QLatin1String(entry.name));
        for (const char* name : entry.commands)
            group->addAction(action(QLatin1String(name)));
    }
    // Kept in a member for direct access later; it is null if no command has that name.
    massanzeigen = action(QStringLiteral("massanzeigen"));
}

// Builds the menu bar from kMenus and resolves each name with action(), so createActions must have
// run. A menu whose list is empty is created empty, and the Symbole and Standardfenster menus are
// kept in members so they can be filled later.
void TFenstereditor::createMenus()
{
    m_mainMenu = new QMenuBar(this);
    m_mainMenu->setObjectName(QStringLiteral("MainMenu1"));
    m_mainMenu->setAccessibleName(QStringLiteral("Hauptmenü"));
    for (const MenuEntry& menuEntry : kMenus) {
        QMenu* top = m_mainMenu->addMenu(QString::fromUtf8(menuEntry.caption));
        top->setObjectName(QLatin1String(menuEntry.name));
        // menu is where entries go now; it starts at the top menu and changes only at "[" and "]".
        QMenu* menu = top;
        for (const char* entry : menuEntry.entries) {
            const QLatin1String name(entry);
            if (name == QLatin1String("-"))
                menu->addSeparator();
            else if (name.startsWith(QLatin1Char('[')))
                menu = menu->addMenu(QString::fromUtf8(entry + 1));
            else if (name == QLatin1String("]"))
                menu = top;
            else
                menu->addAction(action(name));
        }
    }
    // findChild searches all descendants of the bar, so the top menus are found by the object
    // names set above.
    m_symbolMenu = m_mainMenu->findChild<QMenu*>(QStringLiteral("Symbole1"));
    m_standardWindowMenu = m_mainMenu->findChild<QMenu*>(QStringLiteral("Standardfenster1"));
}

QAction* TFenstereditor::action(const QString& objectName) const
{
    // FindDirectChildrenOnly limits the search to objects whose parent is the window, as every
    // command is; it returns null when no action has that name.
    return findChild<QAction*>(objectName, Qt::FindDirectChildrenOnly);
}

// Appends one action per BMP picture of the program folder to the Symbole menu, after the
// separator that kMenus ends it with; createMenus must have set m_symbolMenu first. Triggering an
// item passes its file name to the interaction.
void TFenstereditor::buildSymbolMenu()
{
    for (const ProgramFolderItem& item : ListProgramFolder(m_programFolder, QStringLiteral("BMP"))) {
        // The symbol list is stored in Windows-1252: a picture whose name it
        // cannot hold would be saved as a name no document could read back.
        if (!EncodeWindows1252Exact(item.fileName)) {
            LogLine(QStringLiteral("Symbol nicht angeboten, der Name ist in Windows-1252 nicht darstellbar: ")
                + item.fileName);
            continue;
        }
        auto* symbol = new QAction(item.caption, this);
        // The data and the tooltip hold the file name, while the caption shown comes from the
        // folder listing.
        symbol->setData(item.fileName);
        symbol->setToolTip(item.fileName);
        // A picture that cannot be read leaves the item without an icon.
        QPixmap picture;
        try {
            // A read error is ignored here, and bytes that do not decode also leave the pixmap
            // null, so both cases give an item without an icon.
            picture.loadFromData(ReadFileBytes(m_programFolder + item.fileName));
        } catch (const FileError&) {
        }
        if (!picture.isNull())
            symbol->setIcon(QIcon(picture));
        // Copied so that the lambda owns the name after the loop has moved on.
        const QString fileName = item.fileName;
        connect(symbol, &QAction::triggered, this,
            [this, fileName] { guarded([this, fileName] { m_interaction->chooseSymbol(fileName); }); });
        m_symbolMenu->addAction(symbol);
    }
}

} // namespace fenster
