// The progress bar: Position kept within Min and Max, also as declared.
#include <gtest/gtest.h>

#include <QProgressBar>

#include "vcl/classes/form_reader.h"
#include "vcl/forms/form.h"
#include "vcl/forms/forms_registration.h"
#include "vcl/forms/progress_bar.h"

namespace {

TEST(ProgressBar, PositionStaysBetweenMinAndMax) {
    TForm form(nullptr);
    auto* bar = new TProgressBar(&form);
    auto* widget = static_cast<QProgressBar*>(bar->Widget());
    // Each pair is a value set and the position kept. They imply a default range of 0..100: 140 is
    // kept as 100 and -5 as 0, and the widget's value follows each time.
    for (const auto& [set, kept] : std::vector<std::pair<int32_t, int32_t>>{{40, 40}, {140, 100}, {-5, 0}, {100, 100}}) {
        bar->SetPosition(set);
        EXPECT_EQ(bar->Position(), kept) << set;
        EXPECT_EQ(widget->value(), kept);
    }
    // Lowering Max below the current 100 pulls Position down to 50 with it.
    bar->SetMax(50);
    EXPECT_EQ(bar->Position(), 50);
    EXPECT_EQ(widget->maximum(), 50);
}

TEST(ProgressBar, ADeclarationMaySetPositionBeforeMax) {
    RegisterFormsClasses();
    // Position 150 comes before Max 200, yet it ends as 150 rather than being clipped to the
    // default maximum of 100.
    TComponent* form = CreateFromFormDeclaration(R"(object Form1: TForm
  object ProgressBar1: TProgressBar
    Position = 150
    Max = 200
  end
end
)",
                                                 nullptr);
    auto* bar = static_cast<TProgressBar*>(form->FindComponent("ProgressBar1"));
    EXPECT_EQ(bar->Position(), 150);
    EXPECT_EQ(static_cast<QProgressBar*>(bar->Widget())->value(), 150);
    Free(form);
}

}  // namespace
