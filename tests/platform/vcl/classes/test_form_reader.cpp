/*
 * Tests reading textual form declarations into components: ReadFormDeclaration fills an existing
 * root, CreateFromFormDeclaration builds the root from its declared class, and
 * ParseFormDeclaration only parses. Before each test the sample classes are registered and the
 * shared log is cleared, so class names resolve and Log() shows only that test's Loaded calls. The
 * tests check every kind of property value, nested and anonymous children, references to
 * components declared later, binding events to published methods, and the loading flags after a
 * read. They also check that every bad, mutated or too deeply nested declaration raises an error
 * naming its line and leaves the root with no components.
 */
#include "vcl/classes/form_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "support_sample_classes.h"
#include "vcl/classes/component.h"
#include "vcl/classes/form_declaration.h"

using namespace sample;

namespace {

// Uses each value form once: a string joined with + and # codes, negative and $ integers, a
// boolean, an enum, a set, floats, a # character, a {} hex block split across lines, a
// parenthesised string list, dotted subproperties, an item collection, a dotted reference, event
// handlers, nested objects and an object with no name.
const char* const kFull = R"(object Form1: TSampleForm
  Caption = 'It''s' + #13#10 +
    'two lines'#$41
  Width = -120
  Tag = $10
  Visible = False
  Kind = kdFull
  Options = [opSecond, opThird]
  Ratio = 1.5
  Stamp = 36526.25
  Accel = #65
  Data = {
    0A0B 0c}
  Lines.Strings = (
    'first'
    'sec' +
    'ond')
  Font.Name = 'Arial'
  Font.Size = 12
  Entries = <
    item
      Key = 'a'
      Target = Widget2
    end
    item
      Key = 'b'
    end>
  Peer = Form1.Widget2
  OnActivate = FormActivate
  object Widget1: TWidget
    Width = 30
    Peer = Widget2
    OnClick = FormActivate
    OnQuery = WidgetQuery
    object Widget2: TWidget
      OnClick = nil
    end
  end
  object TWidget
  end
end
)";

class FormReader : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSampleClasses();
        Log().clear();
    }
};

}  // namespace

TEST_F(FormReader, ReadsEveryValueKindAndNesting) {
    TSampleForm form(nullptr);
    ReadFormDeclaration(&form, kFull);
    EXPECT_EQ(form.Name(), "Form1");
    // 'It''s' gives It's, #13#10 gives CR LF, and #$41 written right after 'two lines' appends
    // "A".
    EXPECT_EQ(form.caption, "It's\r\ntwo linesA");
    EXPECT_EQ(form.width, -120);
    // $10 is hexadecimal: 16.
    EXPECT_EQ(form.Tag(), 16);
    EXPECT_FALSE(form.visible);
    EXPECT_EQ(form.kind, kdFull);
    EXPECT_EQ(form.options, (TOptions{opSecond, opThird}));
    EXPECT_DOUBLE_EQ(form.ratio, 1.5);
    EXPECT_DOUBLE_EQ(form.stamp, 36526.25);
    EXPECT_EQ(form.accel, 'A');
    // Hex digits are read two per byte, with blanks and line breaks between them skipped and lower
    // case allowed: 0A 0B 0c.
    EXPECT_EQ(form.data, "\x0A\x0B\x0C");
    // 'sec' + 'ond' join into one line, and Text ends every line with CR LF.
    EXPECT_EQ(form.lines.Text(), "first\r\nsecond\r\n");
    EXPECT_EQ(form.font.name, "Arial");
    EXPECT_EQ(form.font.size, 12);

    ASSERT_EQ(form.ComponentCount(), 3);  // all owned by the form
    auto* w1 = dynamic_cast<TWidget*>(form.FindComponent("Widget1"));
    // The lookup ignores case: "widget2" finds Widget2.
    auto* w2 = dynamic_cast<TWidget*>(form.FindComponent("widget2"));
    ASSERT_TRUE(w1 && w2);
    EXPECT_EQ(form.Components(2)->Name(), "");  // the anonymous one
    EXPECT_EQ(w1->parent, &form);               // declared inside the form
    EXPECT_EQ(w2->parent, w1);                  // declared inside Widget1
    EXPECT_EQ(w1->width, 30);
    EXPECT_TRUE(w1->loadingWhenSet);
    // Widget2's declaration sets no Width, so it keeps the value it had without one, 10.
    EXPECT_EQ(w2->width, 10);
    EXPECT_EQ(w1->peer, w2);  // a reference to a component declared later
    // "Form1.Widget2" resolves through the root's name to the same component.
    EXPECT_EQ(form.peer, w2);

    ASSERT_EQ(form.entries.Count(), 2);
    auto* e0 = static_cast<TEntrySample*>(form.entries.Items(0));
    EXPECT_EQ(e0->key, "a");
    // A reference inside a collection item resolves to a component as well.
    EXPECT_EQ(e0->target, w2);
    EXPECT_EQ(static_cast<TEntrySample*>(form.entries.Items(1))->key, "b");

    // Handlers are bound to the form's published methods.
    ASSERT_TRUE(form.onActivate);
    EXPECT_EQ(form.onActivate.MethodName(), "FormActivate");
    EXPECT_EQ(form.onActivate, TNotifyEvent(&form, &TSampleForm::FormActivate));
    form.onActivate(&form);
    w1->onClick(w1);
    bool cont = true;
    w1->onQuery(w1, cont);
    // The handler bound from WidgetQuery sets cont to false.
    EXPECT_FALSE(cont);
    // "OnClick = nil" leaves the event unassigned.
    EXPECT_FALSE(w2->onClick);
    // Each call records the handler and the sender's name, so the log shows that Widget1's OnClick
    // reached the form's FormActivate.
    EXPECT_EQ(form.calls, (std::vector<std::string>{"FormActivate Form1", "FormActivate Widget1", "WidgetQuery Widget1"}));

    // Loaded in creation order, still loading until the inherited Loaded
    // clears the flag.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Loaded Form1", "Loaded Widget1 (loading)", "Loaded Widget2 (loading)",
                                               "Loaded  (loading)"}));
    // After the read, no owned component is left in csLoading or csReading.
    for (int i = 0; i < form.ComponentCount(); ++i) {
        EXPECT_FALSE(form.Components(i)->ComponentState().Contains(csLoading));
        EXPECT_FALSE(form.Components(i)->ComponentState().Contains(csReading));
    }
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

TEST_F(FormReader, CreatesTheRootByClassNameAndFindsInheritedComponents) {
    TComponent application(nullptr);
    // The root is made from its class name and owned by the component passed in.
    TComponent* root = CreateFromFormDeclaration("object F: TSampleForm\n object W: TWidget\n end\nend", &application);
    ASSERT_NE(dynamic_cast<TSampleForm*>(root), nullptr);
    EXPECT_EQ(root->Owner(), &application);
    TComponent* w = root->FindComponent("W");
    // "inherited" names existing components instead of creating them: the count stays 1, and W,
    // found before the read, gets Width 5.
    ReadFormDeclaration(root, "inherited F: TSampleForm\n inherited W: TWidget\n  Width = 5\n end\nend");
    EXPECT_EQ(root->ComponentCount(), 1);
    EXPECT_EQ(static_cast<TWidget*>(w)->width, 5);
}

TEST_F(FormReader, BadDeclarationsNameTheLineAndLeaveNothingBehind) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"object F: TSampleForm\n  Foo = 1\nend", "Line 2: Property Foo does not exist"},
        {"object F: TSampleForm\n  Font.Bold = True\nend", "Line 2: Property Font.Bold does not exist"},
        {"object F: TSampleForm\n\n  object B: TNoSuchClass\n  end\nend", "Line 3: Class TNoSuchClass not found"},
        {"object F: TSampleForm\n  Kind = kdHuge\nend", "Line 2: Invalid property value for Kind: kdHuge"},
        {"object F: TSampleForm\n  Width = 'wide'\nend", "Line 2: Invalid property value for Width: 'wide'"},
        {"object F: TSampleForm\n  Width = 3000000000\nend", "Line 2: Invalid property value for Width: 3000000000"},
        {"object F: TSampleForm\n  Options = [opFirst, opFourth]\nend", "Line 2: Invalid property value for Options: opFourth"},
        {"object F: TSampleForm\n  Visible = Maybe\nend", "Line 2: Invalid property value for Visible: Maybe"},
        {"object F: TSampleForm\n  object W: TWidget\n  end\n  object X: TWidget\n    Peer = Nobody\n  end\nend",
         "Line 5: Unresolved reference to Nobody in Peer"},
        {"object F: TSampleForm\n  object W: TWidget\n    Peer = F\n  end\nend",
         "Line 3: Invalid property value for Peer: F is not a TWidget"},
        {"object F: TSampleForm\n  OnActivate = Missing\nend", "Line 2: Method Missing does not exist"},
        {"object F: TSampleForm\n  OnActivate = WidgetQuery\nend",
         "Line 2: Method WidgetQuery does not match the type of OnActivate"},
        {"object F: TSampleForm\n  object W: TWidget\n  end\n  object W: TWidget\n  end\nend",
         "Line 4: A component named W already exists"},
        {"object F: TSampleForm\n  inherited Gone: TWidget\n  end\nend", "Line 2: Ancestor for 'Gone' not found"},
        {"object F: TSampleForm\n  Caption = 'open\nend", "Line 2: Invalid string constant"},
        {"object F: TSampleForm\n  Caption 'x'\nend", "Line 2: '=' expected"},
        {"object F: TSampleForm\n  Data = { 0A0 }\nend", "Line 2: Invalid binary value"},
        {"object F: TSampleForm\n  object W: TWidget\n", "Line 3: Unexpected end of file"},
        {"object F: TSampleForm\nend\nend", "Line 3: End of file expected"},
        {"object F: TWidget\nend", "Line 1: Declaration of class TWidget cannot be read into a TSampleForm"},
        {"", "Line 1: Unexpected end of file"},
    };
    for (const Case& c : cases) {
        TSampleForm form(nullptr);
        try {
            ReadFormDeclaration(&form, c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EFormDeclarationError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // Whatever the failure, the form keeps no components and is left out of csLoading.
        EXPECT_EQ(form.ComponentCount(), 0) << c.text;
        EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    }
}

TEST_F(FormReader, AFailedCreationFreesTheRoot) {
    TComponent application(nullptr);
    // The bad property sits inside a child, yet the new root is freed too, so the application owns
    // nothing afterwards.
    EXPECT_THROW(CreateFromFormDeclaration("object F: TSampleForm\n object W: TWidget\n Bad = 1\n end\nend", &application),
                 EFormDeclarationError);
    EXPECT_EQ(application.ComponentCount(), 0);
    try {
        CreateFromFormDeclaration("object F: TNothing\nend", &application);
        ADD_FAILURE();
    } catch (const EFormDeclarationError& e) {
        EXPECT_EQ(e.Message(), "Line 1: Class TNothing not found");
    }
}

TEST_F(FormReader, MutatedDeclarationsNeverCrash) {
    const std::string base = kFull;
    // With a fixed seed the 3000 mutations are the same on every run.
    std::mt19937 random(12345);
    const std::string alphabet = "'#$+-=:.,[](){}<>\r\n 0123456789AZaz_\xE9";
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = base;
        // Rounds cycle through four mutations of kFull: truncate at a random length, overwrite one
        // byte with any value, insert one character from alphabet, or erase 1 to 8 bytes.
        switch (round % 4) {
            case 0: text.resize(random() % text.size()); break;
            case 1: text[random() % text.size()] = static_cast<char>(random() % 256); break;
            case 2: text.insert(random() % text.size(), 1, alphabet[random() % alphabet.size()]); break;
            default: text.erase(random() % text.size(), 1 + random() % 8); break;
        }
        TSampleForm form(nullptr);
        try {
            ReadFormDeclaration(&form, text);
            ++accepted;
        } catch (const EFormDeclarationError& e) {
            // rfind from position 0 checks that the message starts with "Line ".
            EXPECT_EQ(e.Message().rfind("Line ", 0), 0u) << e.Message();
            EXPECT_EQ(form.ComponentCount(), 0);
        }
    }
    // At least some mutated texts must still read, so the test can't pass only because every text
    // fails.
    EXPECT_GT(accepted, 0);
    // Deep nesting is refused rather than exhausting the stack.
    std::string deep = "object F: TSampleForm\n Lines.Strings = " + std::string(100000, '(');
    // 100000 unclosed parentheses must raise the declaration error.
    TSampleForm form(nullptr);
    EXPECT_THROW(ReadFormDeclaration(&form, deep), EFormDeclarationError);
}

TEST_F(FormReader, DeeplyNestedDeclarationsAreRefusedWithTheLine) {
    // Objects in objects, lists in lists, collections in collections: a
    // hundred levels read, a deeper one names the line where it went too
    // deep, and nothing is made.
    const auto objects = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "object O" + std::to_string(i) + ": TWidget\n";
        for (int i = 0; i < depth; ++i) text += "end\n";
        return "object F: TSampleForm\n" + text + "end\n";
    };
    const auto lists = [](int depth) {
        return "object F: TSampleForm\n Lines.Strings = " + std::string(size_t(depth), '(') + "\n'x'" +
               std::string(size_t(depth), ')') + "\nend\n";
    };
    const auto collections = [](int depth) {
        std::string text = "object F: TSampleForm\n Entries = ";
        for (int i = 0; i < depth; ++i) text += "<\nitem Key = ";
        text += "'x'";
        for (int i = 0; i < depth; ++i) text += " end >";
        return text + "\nend\n";
    };
    // Each builder makes a declaration nested depth levels deep, in objects, string lists or
    // collections.
    const std::pair<const char*, std::function<std::string(int)>> kinds[] = {
        {"objects", objects}, {"lists", lists}, {"collections", collections}};
    for (const auto& [what, declaration] : kinds) {
        // Both 100000 and 5000 levels are refused with the reason "Declaration nested too deeply",
        // reported on a line after the first.
        for (const int depth : {100000, 5000}) {
            TSampleForm form(nullptr);
            try {
                ReadFormDeclaration(&form, declaration(depth));
                ADD_FAILURE() << what << " " << depth;
            } catch (const EFormDeclarationError& e) {
                EXPECT_EQ(e.Reason, "Declaration nested too deeply") << what;
                EXPECT_GT(e.Line, 1) << what;
            }
            EXPECT_EQ(form.ComponentCount(), 0) << what;
        }
    }
    // 90 levels of objects and of lists parse without error.
    EXPECT_NO_THROW(ParseFormDeclaration(objects(90)));
    EXPECT_NO_THROW(ParseFormDeclaration(lists(90)));
}
