/*
 * Drives the editor's Import/Export panel through real clicks and typing on NEW, LOAD, SAVE and
 * the save path's SET button. Each test then checks the panel's labels, the save button's caption,
 * the files under Editor/Levels and the map as seen in the NPC records. The fixture puts the
 * panel's three stopwatches on a clock that the test moves with after(), so a four-second limit
 * can be hit exactly: 4000 ms is still inside it and 4001 ms is past it. Failing saves are forced
 * by a folder standing at a name's .saving path, and their ERROR line is caught from stdout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/Input.h"
#include "QMALengine/Stopwatch.h"
#include "QMALengine/TextInput.h"
#include "QMALengine/TextLabel.h"
#include "EditorHarness.h"
#include "FileText.h"
#include "actors/NPCs.h"
#include "level/Player.h"

namespace {

namespace fs = std::filesystem;
using testing_support::EditorHarness;
using testing_support::readFile;
using testing_support::writeFile;

// The editor on its Import/Export tab, its message timers on a clock the test moves (ms).
class ImportExportPanel : public ::testing::Test {
protected:
    // The watches read the fixture's now through this, so each later change to now moves all three
    // at once; the 0.001 scale makes one unit of now a millisecond.
    void SetUp() override
    {
        game = std::make_unique<EditorHarness>(::testing::UnitTest::GetInstance()->current_test_info()->name());
        for (QM::Stopwatch* watch : {game->importExport->loadStopwatch.get(), game->importExport->rewriteStopwatch.get(),
                                     game->importExport->saveStopwatch.get()})
            watch->setClock([this] { return now; }, 0.001);
        game->enterEditor();
        // If entering the editor did not leave the Import/Export panel on show, the whole test
        // stops here.
        ASSERT_TRUE(game->importExport->panelVisible);
    }

    // The clock moves before the tick so that the tick sees the elapsed time; after(4000) followed
    // by after(1) steps exactly across a four-second limit.
    void after(std::int64_t ms)
    {
        now += ms;
        game->tick();
    }
    void setText(const std::string& input, const std::string& text) { gui().setTextInputText(input, text); }
    std::string label(const std::string& key) { return gui().getTextLabel(key)->text; }
    std::string saveCaption() { return gui().getButton("save")->text; }
    QM::GUISystem& gui() { return *game->importExport->gui; }

    // These are the design-space centres of the panel's buttons; each click goes through the
    // harness, so exactly one tick sees the press before it is released.
    void clickNew() { game->click(1720, 207.5f); }
    void clickLoad() { game->click(1720, 567.5f); }
    void clickSave() { game->click(1720, 867.5f); }
    void clickSetSavePath() { game->click(1570, 807.5f); }

    std::unique_ptr<EditorHarness> game;
    std::int64_t now = 0;
};

// A small map in the writer's line format with CRLF endings; loading it gives one NPC record and
// puts the player's centre at x 100.
const char* const smallMap = "PLY 100.000000 200.000000\r\n"
                             "CAM 0.000000 0.000000 1920.000000 1080.000000\r\n"
                             "FE 2000.000000\r\n"
                             "G 1000.000000 800.000000\r\n"
                             "\r\n"
                             "N 12.000000 13.000000 3 1\r\n"
                             "\r\n";

TEST_F(ImportExportPanel, NewAsksOnlyForAChangedMapAndClearsIt)
{
    clickNew();
    EXPECT_EQ(game->questions, 0);
    // One NPC makes the map count as changed, so the second NEW asks; the harness's default answer
    // is 2 (No), so the map is cleared without saving.
    game->npcs->add(0, false, 1, 2);
    clickNew();
    EXPECT_EQ(game->questions, 1);
    EXPECT_TRUE(game->importExport->isMapEmpty());
}

TEST_F(ImportExportPanel, ATypedNameIsLoadedAndItsMessageGoesAfterFourSeconds)
{
    writeFile("Editor/Levels/one.txt", smallMap);
    // Typed for real: a click puts the name into editing, Enter checks it.
    game->click(1770, 447.5f);
    ASSERT_TRUE(game->importExport->isPathEditing());
    // The characters wait in the typed queue until the next tick; Enter on the tick after that
    // ends the editing and checks the name against the maps folder.
    for (char c : std::string("one.txt"))
        game->input->typed.push_back({0, c});
    game->tick();
    game->pressAndTick(ALLEGRO_KEY_ENTER);
    EXPECT_FALSE(game->importExport->isPathEditing());
    EXPECT_EQ(label("is_load_path"), "Map found");
    EXPECT_EQ(gui().getTextLabel("is_load_path")->colour, QM::Color(0, 1, 0, 1));

    clickLoad();
    EXPECT_EQ(game->questions, 0) << "the empty map asks nothing";
    EXPECT_EQ(game->npcs->records.size(), 1u);
    // The player's centre x is its rect's x plus half its width, which matches the PLY 100 line.
    EXPECT_EQ(game->player->getRect().x + game->player->getRect().w * 0.5f, 100.0f);
    EXPECT_EQ(label("load_info"), "Loaded");
    after(4000);
    EXPECT_EQ(label("load_info"), "Loaded") << "4.0 s is not more than 4 s";
    after(1);
    EXPECT_EQ(label("load_info"), "");

    // Loading again over a changed map asks first; No drops the changes.
    game->npcs->add(0, false, 1, 2);
    clickLoad();
    EXPECT_EQ(game->questions, 1);
    // The count is back to smallMap's single NPC rather than two, since the file replaced the
    // changed map.
    EXPECT_EQ(game->npcs->records.size(), 1u);
}

TEST_F(ImportExportPanel, NamesOutsideTheMapsFolderOrOfNoFileAreNotFound)
{
    writeFile("Editor/one.txt", smallMap);
    fs::create_directories("Editor/Levels/folder");
    fs::create_directories("Editor/Levels/sub");
    writeFile("Editor/Levels/sub/one.txt", smallMap);
    // This NPC makes the map changed, so the question count staying at 0 shows that a refused name
    // never reaches the prompt.
    game->npcs->add(2, false, 5, 5);
    // Each name is missing, climbs out through .., points into a subfolder with either slash, or
    // names a folder; all of them are refused even where a file does exist at that path.
    for (const char* name : {"missing.txt", "../one.txt", "sub/one.txt", "sub\\one.txt", "..", "folder"}) {
        setText("load_path", name);
        clickLoad();
        EXPECT_EQ(label("is_load_path"), "Map not found") << name;
        EXPECT_EQ(gui().getTextLabel("is_load_path")->colour, QM::Color(1, 0, 0, 1));
        EXPECT_EQ(game->npcs->records.size(), 1u) << name << ": the map is untouched";
    }
    EXPECT_EQ(game->questions, 0);
    // An empty name does nothing but end the editing.
    setText("load_path", "");
    clickLoad();
    // The label still holds its text from the last refused name in the loop.
    EXPECT_EQ(label("is_load_path"), "Map not found");
}

TEST_F(ImportExportPanel, AnExistingNameNeedsASecondSaveWithinFourSeconds)
{
    game->npcs->add(0, false, 1, 2);
    setText("save_path", "mine.txt");
    clickSave();
    EXPECT_EQ(label("save_info"), "Saved");
    const std::string first = readFile("Editor/Levels/mine.txt");
    // The first save of a new name writes at once, with no question asked.
    EXPECT_NE(first.find("N 1.000000 2.000000 0 0"), std::string::npos) << first;

    game->npcs->add(1, false, 3, 4);
    after(2000);
    // At 2000 ms the name already exists, so the click only turns SAVE into REWRITE and the file
    // keeps its first text.
    clickSave();
    EXPECT_EQ(saveCaption(), "REWRITE");
    EXPECT_EQ(label("save_info"), "Map already exists");
    EXPECT_EQ(readFile("Editor/Levels/mine.txt"), first);
    // The "Saved" message runs out meanwhile, but the pending question stays on show.
    after(2001);
    // After 2001 ms more, the Saved message is 4001 ms old and past its limit, while the question
    // raised at 2000 ms is only 2001 ms old.
    EXPECT_FALSE(game->importExport->saveMessageShown);
    EXPECT_EQ(saveCaption(), "REWRITE");
    EXPECT_EQ(label("save_info"), "Map already exists");
    // This second click within four seconds writes the map with both NPCs and puts the caption
    // back to SAVE.
    clickSave();
    EXPECT_EQ(saveCaption(), "SAVE");
    EXPECT_EQ(label("save_info"), "Saved");
    EXPECT_NE(readFile("Editor/Levels/mine.txt"), first);

    // Enter (or SET) on an existing name asks too; after 4 s the question is gone.
    clickSetSavePath();
    ASSERT_TRUE(game->importExport->isPathEditing());
    // The first SET click starts editing the path; the second ends it and checks the name, which
    // exists, so the question comes up again.
    clickSetSavePath();
    EXPECT_EQ(saveCaption(), "REWRITE");
    // The question raised by the second SET is kept at 4000 ms and dropped at 4001 ms, and its
    // message goes with it.
    after(4000);
    EXPECT_EQ(saveCaption(), "REWRITE");
    after(1);
    EXPECT_EQ(saveCaption(), "SAVE");
    EXPECT_EQ(label("save_info"), "");
    const std::string second = readFile("Editor/Levels/mine.txt");
    game->npcs->add(2, false, 5, 6);
    clickSave();
    EXPECT_EQ(saveCaption(), "REWRITE") << "after the time-out the next click asks again";
    // The file stays as the earlier rewrite left it, without the third NPC.
    EXPECT_EQ(readFile("Editor/Levels/mine.txt"), second);

    // A name that does not exist ends the question.
    setText("save_path", "other.txt");
    clickSetSavePath();
    // As before, the first click starts editing and the second checks the name.
    clickSetSavePath();
    EXPECT_EQ(saveCaption(), "SAVE");
    EXPECT_EQ(label("save_info"), "");
}

TEST_F(ImportExportPanel, RefusedSaveNamesWriteNothingAndSaySo)
{
    game->npcs->add(0, false, 1, 2);
    fs::create_directories("Editor/Levels/folder");
    for (const char* name : {"../escape.txt", "a/b.txt", "a\\b.txt", "..", "folder"}) {
        setText("save_path", name);
        clickSave();
        EXPECT_EQ(label("save_info"), "Bad name: not saved") << name;
        EXPECT_EQ(saveCaption(), "SAVE");
    }
    // Nothing escaped to the parent folder, no subfolder a was made, and the existing folder
    // stayed empty.
    EXPECT_FALSE(fs::exists("Editor/escape.txt"));
    EXPECT_FALSE(fs::exists("Editor/Levels/a"));
    EXPECT_TRUE(fs::is_directory("Editor/Levels/folder"));
    EXPECT_TRUE(fs::is_empty("Editor/Levels/folder"));

    // Blanks only: refused without a word.
    setText("save_path", "   ");
    // Waiting 4001 ms first lets the last Bad name message run out, so an empty label afterwards
    // shows that the blank name set no message of its own.
    after(4001);
    clickSave();
    EXPECT_EQ(label("save_info"), "");
    EXPECT_FALSE(fs::exists("Editor/Levels/   "));
}

TEST_F(ImportExportPanel, AFailedSaveSaysNotSavedAndAMissingFolderIsMade)
{
    game->npcs->add(0, false, 1, 2);
    // The new text is written beside the file first; a folder in its way makes the write fail.
    writeFile("Editor/Levels/stuck.txt", "old\r\n");
    fs::create_directories("Editor/Levels/stuck.txt.saving");
    setText("save_path", "stuck.txt");
    testing::internal::CaptureStdout();
    // The name exists, so the first click only asks and the second one tries the write.
    clickSave();
    clickSave();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(label("save_info"), "Not saved");
    // The old text is still there because the write failed before the file itself was replaced.
    EXPECT_EQ(readFile("Editor/Levels/stuck.txt"), "old\r\n");
    EXPECT_NE(out.find("ERROR: "), std::string::npos);
    EXPECT_EQ(game->npcs->records.size(), 1u);
    EXPECT_EQ(game->screen, Editor);

    // With the whole maps folder gone, the save has to create the folder again before it writes.
    fs::remove_all("Editor/Levels");
    setText("save_path", "fresh.txt");
    clickSave();
    EXPECT_EQ(label("save_info"), "Saved");
    EXPECT_TRUE(fs::is_regular_file("Editor/Levels/fresh.txt"));
}

TEST_F(ImportExportPanel, PromptedSavesNeverReplaceAMap)
{
    game->npcs->add(0, false, 1, 2);
    // Answer 1 is Yes, so each askToSaveMap call writes the map under an automatic name.
    game->answer = 1;
    // Two saves within the same second would have the same automatic name.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(game->importExport->askToSaveMap());
    // Only entries starting with Map_ are counted; three of them show that no save replaced
    // another.
    int maps = 0;
    for (const auto& entry : fs::directory_iterator("Editor/Levels"))
        maps += entry.path().filename().string().rfind("Map_", 0) == 0 ? 1 : 0;
    EXPECT_EQ(maps, 3);
}

// The automatic save names of the next few seconds made unwritable: a folder stands where each
// one's text is first written.
void blockPromptedSaves()
{
    const std::time_t now = std::time(nullptr);
    for (int s = 0; s < 10; ++s) {
        const std::time_t at = now + s;
        char name[64];
        std::strftime(name, sizeof name, "Map_%d-%m-%Y_%I-%M-%S.txt.saving", std::localtime(&at));
        fs::create_directories(std::string("Editor/Levels/") + name);
    }
}

TEST_F(ImportExportPanel, AFailedPromptedSaveKeepsTheMapThatNewOrLoadWouldDrop)
{
    writeFile("Editor/Levels/one.txt", smallMap);
    // The names are blocked before the map is changed, so any automatic save in the next ten
    // seconds finds a folder in its way.
    blockPromptedSaves();
    game->npcs->add(0, false, 1, 2);
    game->npcs->add(1, false, 3, 4);
    game->answer = 1;
    testing::internal::CaptureStdout();
    clickNew();
    setText("load_path", "one.txt");
    // Both prompts are answered Yes and both saves fail, so NEW and LOAD each stop: two questions
    // are asked and the two NPCs remain.
    clickLoad();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(game->questions, 2);
    EXPECT_EQ(game->npcs->records.size(), 2u) << "neither NEW nor LOAD dropped the map";
    EXPECT_EQ(label("save_info"), "Not saved");
    EXPECT_NE(out.find("ERROR: "), std::string::npos);
    // LOAD never ran, so its Loaded message never appeared.
    EXPECT_EQ(label("load_info"), "");
}

// Every tag in the writer's own form, with images that ship with the editor.
const char* const everyTag =
    "PLY 123.456001 -50.250000\r\n"
    "CAM -100.000000 -200.000000 3840.000000 2160.000000\r\n"
    "FE 2500.000000\r\n"
    "G 1500.500000 700.000000\r\n"
    "\r\n"
    "E 300.000000 200.000000 0.785398 -3.141593 500.000000\r\n"
    "E 900.000000 250.000000 2.000000 0.000000 350.000000\r\n"
    "\r\n"
    "LE 10.000000 20.000000 0.500000 -1.000000\r\n"
    "\r\n"
    "D 0.000000 0.000000 100.000000 50.000000 20 15 Hello&world & 2.500000\r\n"
    "\r\n"
    "N 12.000000 13.000000 3 1\r\n"
    "\r\n"
    "BG Editor/Backgrounds/Vokra/level1-1.png 0.000000 0.000000 1920.000000 1080.000000 0.100000\r\n"
    "\r\n"
    "SF 0.000000 0.000000 100.000000 0.000000 200.000000 50.000000\r\n"
    "SF -10.000000 -20.000000 30.000000 40.000000\r\n"
    "\r\n"
    "B Editor/Boxes/Vokra/block1.png 1 10.000000 20.000000 100.000000 100.000000 0.100000 1.000000 0.500000 0 "
    "-1.000000\r\n"
    "\r\n"
    "C Editor/Circles/Vokra/level1circle.png 0 10.000000 20.000000 80.000000 80.000000 0.000000 2.000000 0.300000 1 "
    "0.500000\r\n"
    "\r\n"
    "L 100.000000 200.000000 1.000000 0.500000 0.250000 300.000000 0.800000 1.000000 2.000000 0.500000 0\r\n"
    "\r\n";

TEST_F(ImportExportPanel, ALevelWithEveryTagLoadedAndSavedUnderANewNameKeepsItsBytes)
{
    writeFile("Editor/Levels/every.txt", everyTag);
    setText("load_path", "every.txt");
    clickLoad();
    ASSERT_EQ(label("load_info"), "Loaded");
    // Through test play and back: the level is as it was read.
    game->pressAndTick(ALLEGRO_KEY_SPACE);
    // Thirty ticks of test play pass between the two Space presses.
    game->ticks(30);
    game->pressAndTick(ALLEGRO_KEY_SPACE);
    ASSERT_EQ(game->editorTab, ImportExportTab);
    setText("save_path", "copy.txt");
    clickSave();
    EXPECT_EQ(label("save_info"), "Saved");
    // Byte equality also checks the six-decimal numbers, the CRLF endings and the blank lines
    // between groups.
    EXPECT_EQ(readFile("Editor/Levels/copy.txt"), everyTag);
    game->frame();
}

} // namespace
