// Numbered record-name lists for combo boxes.
#include "data/database_records.h"
#include "data/var_name.h"
#include "editor/controls/record_names.h"
#include "tests/support/test_support.h"

namespace {

template <class R>
cVector<R> Named(int n, const char* prefix) {
    cVector<R> v(n);
    for (int i = 0; i < n; i++) v[i].m_strName.Format("%s%d", prefix, i);
    return v;
}

}  // namespace

TEST(RecordNames, VariableNamesFromRecordOne) {
    cVector<cEdVarName> vars = Named<cEdVarName>(256, "v");
    cVector<cString> out;
    // Three stale entries go in first, so the size check shows that MakeRecordNameList replaces
    // the output rather than appending to it.
    out.resize(3, cString("stale"));
    MakeRecordNameList(out, vars);
    // 256 records give 255 lines because record 0 is left out; numbers take three digits, so index
    // 1 reads "001 v1" and index 255 reads "255 v255".
    ASSERT_EQ(out.size(), 255u);
    EXPECT_EQ(out[0], "001 v1");
    EXPECT_EQ(out[254], "255 v255");
}

TEST(RecordNames, FirstTextIndexDigitsAndBase) {
    cVector<cEdSound> sounds = Named<cEdSound>(3, "s");
    struct Case { const char* first; int f, d, b; std::vector<std::string> want; };
    // Fields are the first text (it replaces record 0's line when non-null), the first index f,
    // the digit count d and the number base b. With b 1, record 0 shows as 001. Indexes 3 and 5
    // are past the three records, so those cases give no lines.
    const Case cases[] = {
        {"なし", 0, 2, 0, {"なし", "01 s1", "02 s2"}},
        {nullptr, 0, 2, 0, {"00 s0", "01 s1", "02 s2"}},
        {nullptr, 0, 3, 1, {"001 s0", "002 s1", "003 s2"}},
        {nullptr, 1, 3, 0, {"001 s1", "002 s2"}},
        {"BGMの停止", 0, 3, 0, {"BGMの停止", "001 s1", "002 s2"}},
        {nullptr, 3, 3, 0, {}},  // no record from the first index on
        {nullptr, 5, 3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "f " << c.f << " d " << c.d << " b " << c.b);
        cVector<cString> out;
        MakeRecordNameListEx(out, sounds, c.first, c.f, c.d, c.b);
        ASSERT_EQ(out.size(), c.want.size());
        for (size_t i = 0; i < out.size(); i++) EXPECT_EQ(out[i], c.want[i]);
    }
    // A name that holds a format sequence is text, never a format.
    sounds[1].m_strName = "%s%n";
    cVector<cString> out;
    // The "%d" first text is shown as written as well.
    MakeRecordNameListEx(out, sounds, "%d", 0, 3, 0);
    EXPECT_EQ(out[0], "%d");
    EXPECT_EQ(out[1], "001 %s%n");
}

TEST(RecordNames, EmptyVector) {
    cVector<cEdVarName> none;
    cVector<cString> out;
    // An empty record vector gives an empty list.
    MakeRecordNameList(out, none);
    EXPECT_TRUE(out.empty());
}
