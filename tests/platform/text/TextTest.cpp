/*
 * Checks how marked-up text is parsed, broken into lines, shrunk to its box, searched for links
 * and drawn, and how an input field filters typing. Parsing and wrapping are tested directly on
 * the parser and layout; the rest builds small scenes from markup strings and reads the live
 * components. Changes to a scene that a group or an input field must notice are followed by frames
 * before the result is read. The locale and the language's fallback faces are set on the font
 * class itself, not on one label, so they outlast the statement that sets them.
 */
#include "platform/text/Text.h"

#include <gmock/gmock.h>

#include "platform/assets/Sprite.h"
#include "platform/base/Strings.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/render/DrawList.h"
#include "platform/text/FontFace.h"
#include "platform/text/InputField.h"
#include "platform/text/TextSizeGroup.h"
#include "support/CanvasTest.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class TextTest : public CanvasTest {
protected:
    // Both arguments are pasted into the markup as they are, so a size may be one number or a
    // pair, and a text holding commas, braces or tags must bring its own quotes.
    Ref<Text> Label(const std::string& size, const std::string& fields) const {
        return Show("{rect: {size: " + size + "}, components: {Text: {" + fields + "}}}")->GetComponent<Text>();
    }

    // Parses at font size 1, which makes the width a number of ems. Lines are recovered from the
    // placed glyphs, so a trailing space or newline stays on the line that it ends.
    static std::vector<std::string> LinesOf(const std::string& markup, float widthInEms) {
        const TextStylePtr style = TextStyle::Named("body");
        const TextLayout layout(RichText::Parse(markup, 1), style->font, style->boldFont, {});
        const TextPlacement placed = layout.Place({{0, 0, widthInEms, 0}, {0, 1}});
        std::vector<std::string> lines;
        for (size_t i = 0; i < placed.pens.size(); ++i) {
            // The first glyph opens a line whatever its height, so there is always a last line to
            // append to.
            if (i == 0 || placed.pens[i].y != placed.pens[i - 1].y) {
                lines.emplace_back();
            }
            // A glyph knows the index of its character, which leads back from the pen to the
            // source text.
            lines.back() += Strings::FromUtf32(layout.text().characters.substr(layout.glyphs()[i].character, 1));
        }
        return lines;
    }
};

TEST(RichTextTest, ReadsNestedTagsInAnyCaseAndKeepsWhatIsNoTag) {
    const RichText text = RichText::Parse("<SIZE=50%><Color=#FF0000>a<size=+10><b>b</b></size>c</color></size>d", 40);
    const auto span = [&](int index) { return text.spans[text.spanOf[index]]; };
    EXPECT_EQ(text.PlainText(), "abcd");
    // Percentages and offsets both start from the base size of 40: 50% gives 20, and +10 inside it
    // gives 50, not 30. Closing a tag brings back the size around it, so c is 20 again and d is
    // 40.
    EXPECT_THAT((std::array{span(0).size, span(1).size, span(2).size, span(3).size}), ElementsAre(20, 50, 20, 40));
    EXPECT_TRUE(span(1).isBold && !span(2).isBold);
    EXPECT_EQ(span(2).color, Color(1, 0, 0));
    EXPECT_FALSE(span(3).color);

    // A bracket that forms no known tag, or a tag whose value is missing or unreadable, stays in
    // the text as typed.
    for (const char* literal : {"1 < 2 > 0", "<<", "<>", "<name>", "<size=big>", "<size=>", "<color=>", "I <3 u"}) {
        EXPECT_EQ(RichText::Parse(literal, 40).PlainText(), literal);
    }
    // Closing tags without an opening one vanish, and a sprite adds nothing to the plain text.
    EXPECT_EQ(RichText::Parse("</color></size>a<sprite name=\"coin\">", 40).PlainText(), "a");
}

TEST_F(TextTest, WrapsByTheRulesOfEachScript) {
    EXPECT_THAT(LinesOf("one two three\nfour", 4.5f), ElementsAre("one two ", "three\n", "four"));
    // Three characters would fit, but the full stop may not begin a line, so the one before it
    // moves down too.
    EXPECT_THAT(LinesOf("あいう。えお", 3.1f), ElementsAre("あい", "う。え", "お"));
    // Korean breaks at the space, although some syllables of the second word would still fit on
    // the first line.
    EXPECT_THAT(LinesOf("보석 맞추세요", 5), ElementsAre("보석 ", "맞추세요"));
    // A line takes at least one character, even when none fits.
    EXPECT_THAT(LinesOf("WWW", 0.1f), ElementsAre("W", "W", "W"));
    EXPECT_THAT(LinesOf("kept in ~/.local/share/lumara here", 12),
                ElementsAre("kept in ", "~/.local/share/lumara ", "here"));
}

TEST_F(TextTest, WrapsByTheRulesOfTheTextsLanguage) {
    // Japanese keeps its phrases whole and Chinese its words, unless one is wider than the line; other scripts are
    // untouched.
    const struct {
        const char* locale;
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"en", "石と同じ色", 3.15f, {"石と同", "じ色"}},
        {"ja", "石と同じ色", 3.15f, {"石と", "同じ色"}},
        {"ja", "同じ", 1.1f, {"同", "じ"}},
        {"ja", "ソフトがありません", 7.15f, {"ソフトが", "ありません"}},
        {"zh-Hans", "我们喜欢宝石", 3.15f, {"我们", "喜欢", "宝石"}},
        {"ja", "one two three", 4.5f, {"one two ", "three"}},
        {"de", "Rechtliches und mehr", 6, {"Rechtliches ", "und mehr"}},
    };
    for (const auto& test : cases) {
        Font::SetLocale(test.locale);
        EXPECT_THAT(LinesOf(test.text, test.width), ElementsAreArray(test.lines)) << test.locale << " " << test.text;
    }
    // Later tests expect this locale. A failed expectation above does not end the test, so this
    // line is still reached.
    Font::SetLocale("en");
}

TEST_F(TextTest, EveryScriptFindsAFaceAndTheLanguageChoosesItsOwn) {
    const Font& font = TextStyle::Named("heading")->font;
    for (const char32_t character : std::u32string(U"AßЖあ关레∞")) {
        EXPECT_TRUE(font.FaceFor(character).face->Has(character)) << static_cast<int>(character);
    }
    // With no language fallbacks named here yet, the ideograph comes from the same face as the
    // Latin letter; naming one moves it to the face of the simplified character.
    EXPECT_EQ(font.FaceFor(U'石').face, font.FaceFor(U'A').face);
    Font::SetLanguageFallbacks({"WenQuanYi Micro Hei"});
    EXPECT_EQ(font.FaceFor(U'石').face, font.FaceFor(U'关').face);
    // Only the font's own faces and the language's count as having a character; a face found elsewhere does not.
    EXPECT_TRUE(font.Has(U'Ж') && font.Has(U'关'));
    EXPECT_FALSE(font.Has(U'ش'));
}

TEST_F(TextTest, ShrinksToFitRatherThanSplitAWord) {
    // The box is tall enough for more lines, so only the rule against splitting a word keeps this
    // to one.
    const Ref<Text> label = Label("[300, 400]", "text: Datenschutzerklärung, fontSize: 100");
    EXPECT_EQ(label->lineCount(), 1);
    EXPECT_THAT(label->textBounds().width, testing::AllOf(testing::Gt(290), testing::Le(300.2f)));

    label->setFontSizeMin(60);
    // The minimum wins over the fit: the size stops at exactly 60, though the word needs a smaller
    // one for a width of 300.
    EXPECT_FLOAT_EQ(label->fittedFontSize(), 60);
    label->rectTransform().setSizeDelta({0, 0});
    // A box without extent gives nothing to fit to, so the text keeps its full size, centred on
    // the origin.
    EXPECT_EQ(label->fittedFontSize(), 100);
    EXPECT_EQ(label->textBounds().center(), Vector2(0));
}

TEST_F(TextTest, ARowOfLabelsSharesTheSizeAtWhichTheyAllFit) {
    const Ref<SceneObject> row = Show(R"(
        components: {TextSizeGroup: {}}
        children:
          - {name: Long, children: [{name: Label, rect: {size: [300, 100]}, components: {Text: {text: Rechtliches, fontSize: 100}}}]}
          - {name: Short, children: [{name: Label, rect: {size: [300, 100]}, components: {Text: {text: Hilfe, fontSize: 100}}}]}
          - {name: Badge, components: {Text: {text: "!", fontSize: 100}}}
          - {name: Label, rect: {size: [300, 100]}, components: {Text: {text: Website, fontSize: 90}}})");
    const auto size = [&](const char* path) {
        return row->FindDescendant(path)->GetComponent<Text>()->fittedFontSize();
    };
    const float longest = size("Long/Label");
    EXPECT_LT(longest, 70);
    EXPECT_FLOAT_EQ(size("Short/Label"), longest);
    // This label asks for 90 rather than 100, yet shares the same size, since the longest word
    // needs less than either.
    EXPECT_FLOAT_EQ(size("Label"), longest);
    EXPECT_EQ(size("Badge"), 100) << "only the texts named Label belong to the row";

    // A hidden label no longer holds the others back, and a group that is switched off lets them go.
    row->FindDescendant("Long")->SetActive(false);
    RunFrames(2);
    EXPECT_GT(size("Label"), longest);
    EXPECT_FLOAT_EQ(size("Short/Label"), size("Label"));
    row->GetComponent<TextSizeGroup>()->setEnabled(false);
    RunFrames();
    // Without the group, the short word returns to its own full size, which fits its box.
    EXPECT_EQ(size("Short/Label"), 100);
}

TEST_F(TextTest, FindsTheLinkUnderAPoint) {
    const Ref<Text> label = Label("[900, 100]", R"(text: '<link="TOS">Terms</link> and also <link=PP>Privacy</link>')");
    const Rect bounds = label->textBounds();
    EXPECT_EQ(label->FindLinkAt(Pixel({bounds.x + 20, 0})), "TOS");
    EXPECT_EQ(label->FindLinkAt(Pixel({bounds.xMax() - 20, 0})), "PP");
    // The middle of the label falls on the words between the two links.
    EXPECT_FALSE(label->FindLinkAt(Pixel({0, 0})));
    // Same column as the first link, but far above the box, which is only 100 high.
    EXPECT_FALSE(label->FindLinkAt(Pixel({bounds.x + 20, 200})));
}

TEST_F(TextTest, LabelsOfAllStylesShareOneDrawCallOnACanvasAndInTheWorld) {
    Label("300", "text: Plain");
    Label("300", "text: '<u>Жёлтый</u> 関', style: title");
    Spawn("{position: [0, 0], components: {Text: {text: World, style: world}}}");
    Show("components: {Text: {text: Hidden}, CanvasGroup: {alpha: 0}}");
    DrawList list;
    camera->Collect(list);
    EXPECT_EQ(list.batches().size(), 1);
    // The label with alpha 0 is not counted; the two plain ones and the one in the world are.
    EXPECT_EQ(Text::FindVisible().size(), 3);
}

/// A label that shows later, as one that fades in, makes its glyphs when prepared, and its first drawing makes none.
TEST_F(TextTest, APreparedLabelHasItsGlyphsBeforeItIsFirstDrawn) {
    const auto glyphs = [] { return Texture::MemoryInUse().glyphFields; };
    const auto label = Show("components: {Text: {text: Hidden}, CanvasGroup: {alpha: 0}}")->GetComponent<Text>();
    DrawList list;
    camera->Collect(list);
    // Taken after a first drawing, so that whatever that drawing makes is not credited to the
    // preparation.
    const size_t before = glyphs();
    label->setText("Level 1,000");
    label->Prepare();
    const size_t prepared = glyphs();
    EXPECT_GT(prepared, before);
    label->sceneObject().GetComponent<CanvasGroup>()->setAlpha(1);
    list.Clear();
    camera->Collect(list);
    EXPECT_EQ(glyphs(), prepared);
    // Shows that the label really was drawn, since an unchanged glyph count would also result if
    // it had stayed hidden.
    EXPECT_EQ(list.batches().size(), 1);
}

TEST_F(TextTest, AnOwnSetOfPicturesComesBeforeTheSharedOnes) {
    const auto label = Label("[600, 200]", R"(text: '<sprite name="currency"> and <sprite name="GoalStar">')");
    const auto textures = [this] {
        DrawList list;
        camera->Collect(list);
        std::vector<const Texture*> drawn;
        for (const DrawList::Batch& batch : list.batches()) {
            drawn.push_back(batch.state.texture);
        }
        return drawn;
    };
    const auto coin = TextStyle::InlineSprite("currency");
    const auto star = Sprite::Find("ui/button_green");
    // The two pictures must lie on different textures, or the checks below could not tell which
    // one was drawn.
    ASSERT_TRUE(coin && star && coin->texture != star->texture);
    const auto shared = textures();
    EXPECT_THAT(shared, testing::Contains(coin->texture.get()));

    // "GoalStar" is nobody's picture until the set names it, in any case, and the set's "Currency" wins.
    label->setInlineSprites(
        std::make_shared<InlineSpriteSet>(InlineSpriteSet{.sprites = {{"goalstar", star}, {"Currency", star}}}));
    const auto own = textures();
    EXPECT_THAT(own, testing::Not(testing::Contains(coin->texture.get())));
    EXPECT_THAT(own, testing::Contains(star->texture.get()));
    // Without a set of its own the label falls back to the shared pictures, and draws the same
    // textures in the same order as at first.
    label->setInlineSprites(nullptr);
    EXPECT_EQ(textures(), shared);
}

TEST_F(TextTest, AnInputFieldEditsWhileFocusedAndFiltersWhatIsTyped) {
    const auto field = Show(R"(
        rect: {size: [400, 100]}
        components: {InputField: {contentType: IntegerNumber, characterLimit: 4}}
        children: [{name: Text, components: {Text: {}}}])")
                           ->GetComponent<InputField>();
    const auto type = [](std::string_view text) {
        Input::Feed::Type(text);
        RunFrames();
    };
    // Nothing has focus yet, so this digit must leave no trace in the text.
    type("9");
    Tap({0, 0});
    type("-1é-2345");
    // A minus counts only in front, and the accented letter is dropped; minus, 1, 2 and 3 then
    // fill the limit of four, so 4 and 5 are refused.
    EXPECT_EQ(field->text(), "-123");
    // The caret steps from the end to before the 3, and Backspace removes the 2, which leaves -13.
    for (const KeyCode key : {KeyCode::LeftArrow, KeyCode::Backspace}) {
        Input::Feed::KeyDown(key);
        RunFrames();
    }
    // A tap outside the field ends editing, so the next digit is ignored although there is room
    // for a fourth character.
    Tap({0, 300});
    type("9");
    EXPECT_EQ(field->textComponent->text(), "-13");
}

}  // namespace
}  // namespace platform
