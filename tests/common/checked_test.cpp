// Checked containers: the bad-index path, index operations, assignment, ownership helpers.
#include "common/checked.h"
#include "common/log.h"
#include "tests/support/test_support.h"

#include <string>

namespace {

// Fixture over a scratch directory with a recording platform; the tests read its post, destroy and
// message box counts after each bad index.
class CheckedTest : public ScratchTest {
protected:
    void TearDown() override {
        // Puts the bad-index action back to PostClose so a test that switched to DestroyMain does
        // not carry that setting into later tests.
        g_CheckedAction = eCheckedAction::PostClose;
        ScratchTest::TearDown();
    }
    cRecordingPlatform plat;
};

// A list element type with a string and a padding array, so the element size printed in the list
// report line is computed with sizeof instead of written as a constant.
struct cRec {
    int n = 0;
    std::string s;
    char pad[20] = {};
};

// A bad vector index must write one report line and one EC log line, run the configured close
// action once, and hand back element zero so the caller can go on.
TEST_F(CheckedTest, BadIndexOnAVectorLogsClosesAndYieldsElementZero) {
    ECLogInit(TRUE, "EC_Test.txt");
    struct Case { int index; eCheckedAction action; const char* line; };
    // Report lines read "err V[index] ( size , element size )": three ints of four bytes give "( 3
    // , 4 )". Index 2 is in range and must leave every count and the report empty.
    Case cases[] = {
        {-1, eCheckedAction::DestroyMain, "err V[-1] ( 3 , 4 )"},
        {3, eCheckedAction::DestroyMain, "err V[3] ( 3 , 4 )"},
        {3, eCheckedAction::PostClose, "err V[3] ( 3 , 4 )"},
        {2, eCheckedAction::PostClose, nullptr},  // valid
    };
    for (auto& c : cases) {
        SCOPED_ROW(c.index);
        // Each case reopens the report and the EC log so the lines checked below come from this
        // case only; the platform counts are cleared for the same reason.
        std::string report = g_szReportPath;
        ReportLogInit(report.c_str());
        ECLogInit(TRUE, "EC_Test.txt");
        plat.posts = plat.destroys = 0;
        g_CheckedAction = c.action;
        cVector<int> v = {10, 11, 12};
        // Both negative and too-large indices go down the same path; the returned reference is
        // compared by address, not by value.
        int& got = v.CheckedAt(c.index);
        if (!c.line) {
            EXPECT_EQ(&got, &v[2]);
            EXPECT_TRUE(ReportLines().empty());
            EXPECT_EQ(plat.posts + plat.destroys, 0);
            continue;
        }
        EXPECT_EQ(&got, &v[0]);
        EXPECT_EQ(ReportLines(), std::vector<std::string>{c.line});
        // Only the start of the EC log is compared, since the log may hold more than the line
        // itself.
        EXPECT_EQ(FileText("EC_Test.txt").substr(0, strlen(c.line)), c.line);
        // DestroyMain destroys once and posts nothing, PostClose posts once and destroys nothing;
        // neither may open a message box.
        EXPECT_EQ(plat.destroys, c.action == eCheckedAction::DestroyMain ? 1 : 0);
        EXPECT_EQ(plat.posts, c.action == eCheckedAction::PostClose ? 1 : 0);
        EXPECT_TRUE(plat.boxes.empty());
    }
}

// The free CheckedAt for a plain std::vector must post a close even while DestroyMain is set, and
// its line carries the size of short, 2.
TEST_F(CheckedTest, LibraryAccessPostsCloseWhateverTheProgramsForm) {
    g_CheckedAction = eCheckedAction::DestroyMain;
    std::vector<short> v = {1};
    EXPECT_EQ(&CheckedAt(v, 1), &v[0]);
    EXPECT_EQ(plat.posts, 1);
    EXPECT_EQ(plat.destroys, 0);
    EXPECT_EQ(ReportLines(), std::vector<std::string>{"err V[1] ( 1 , 2 )"});
}

// With no element zero to return, every bad index on an empty container must yield one shared
// spare element.
TEST_F(CheckedTest, EmptyVectorReportsLikeAnyBadIndexAndDoesNotCrash) {
    cVector<int> v;
    int& a = v.CheckedAt(0);
    int& b = v.CheckedAt(-5);
    EXPECT_EQ(&a, &b);  // one spare element
    a = 9;              // writable without touching the vector
    EXPECT_TRUE(v.empty());
    std::vector<double> raw;
    CheckedAt(raw, 0) = 1.5;
    // The double vector reports element size 8; each of the three bad accesses posts one close.
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"err V[0] ( 0 , 4 )", "err V[-5] ( 0 , 4 )",
                                                        "err V[0] ( 0 , 8 )"}));
    EXPECT_EQ(plat.posts, 3);
}

// Lists report with "L" instead of "V", and their spare keeps whatever was written into it across
// bad indices.
TEST_F(CheckedTest, BadIndexOnAListYieldsTheSameSpare) {
    cList<cRec> l;
    l.push_back({1});
    l.push_back({2});
    EXPECT_EQ(l.At(1).n, 2);
    cRec& spare = l.At(5);
    spare.n = 77;
    cRec& again = l.At(-1);
    EXPECT_EQ(&spare, &again);
    EXPECT_EQ(again.n, 77);  // never reset
    char want[64];
    snprintf(want, sizeof want, "err L[5] ( 2 , %d )", (int)sizeof(cRec));
    auto lines = ReportLines();
    // One line for index 5 and one for index -1; only the first is compared, against a line built
    // from the run-time size of cRec.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], want);
    EXPECT_EQ(plat.posts, 2);
}

TEST(Checked, InsertEraseAndEraseN) {
    struct Insert { std::vector<int> v; int index; std::vector<int> want; };
    // Any index at or past the size appends, including -1, which becomes a huge unsigned value;
    // only smaller indices insert in place.
    Insert inserts[] = {
        {{}, 0, {9}},
        {{1, 2, 3}, 3, {1, 2, 3, 9}},
        {{1, 2, 3}, 7, {1, 2, 3, 9}},
        {{1, 2, 3}, -1, {1, 2, 3, 9}},
        {{1, 2, 3}, 1, {1, 9, 2, 3}},
        {{1, 2, 3}, 0, {9, 1, 2, 3}},
    };
    for (auto& c : inserts) {
        SCOPED_ROW(c.index);
        cVector<int> v(c.v.begin(), c.v.end());
        v.Insert((unsigned)c.index, 9);
        EXPECT_EQ((std::vector<int>)v, c.want);
    }
    // Erase returns 1 after removing an element, and 0 for an index at the size or negative,
    // leaving the vector unchanged.
    struct Erase { int index; int count; int result; std::vector<int> want; };
    Erase erases[] = {
        {3, 1, 0, {0, 1, 2}},          // Erase at the size
        {-1, 1, 0, {0, 1, 2}},         // Erase at a negative index
        {1, 1, 1, {0, 2}},
    };
    for (auto& c : erases) {
        SCOPED_ROW(c.index);
        cVector<int> v = {0, 1, 2};
        EXPECT_EQ(v.Erase((unsigned)c.index), c.result);
        EXPECT_EQ((std::vector<int>)v, c.want);
    }
    // EraseN(1, 3) on {0..4} removes 1, 2 and 3, giving {0, 4}. A run from 3 of length 5 is cut at
    // the end and returns 0; a zero or negative count removes nothing and returns 1; a negative
    // start removes nothing and returns 0.
    Erase runs[] = {
        {1, 3, 1, {0, 4}},
        {3, 5, 0, {0, 1, 2}},
        {0, 0, 1, {0, 1, 2, 3, 4}},
        {0, -2, 1, {0, 1, 2, 3, 4}},
        {-1, 1, 0, {0, 1, 2, 3, 4}},
    };
    for (auto& c : runs) {
        SCOPED_ROW(std::to_string(c.index) + "/" + std::to_string(c.count));
        cVector<int> v = {0, 1, 2, 3, 4};
        EXPECT_EQ(v.EraseN((unsigned)c.index, c.count), c.result);
        EXPECT_EQ((std::vector<int>)v, c.want);
    }
}

// Assign returns the container itself and must reuse existing elements: after assigning a shorter
// vector, element zero keeps its address.
TEST(Checked, AssignReusesElementsAndFillAndIterAt) {
    cVector<std::string> a = {"x", "y"};
    const std::string* first = &a[0];
    cVector<std::string> shorter = {"p"};
    EXPECT_EQ(&a.Assign(shorter), &a);
    EXPECT_EQ((std::vector<std::string>)a, (std::vector<std::string>)shorter);
    EXPECT_EQ(&a[0], first);  // the same element, assigned
    cVector<std::string> longer = {"1", "2", "3"};
    a.Assign(longer);
    EXPECT_EQ((std::vector<std::string>)a, (std::vector<std::string>)longer);
    a.Assign(cVector<std::string>());
    EXPECT_TRUE(a.empty());

    cList<int> l = {1, 2};
    cList<int> l3 = {7, 8, 9};
    EXPECT_EQ(&l.Assign(l3), &l);
    EXPECT_EQ(l, l3);
    l.Assign(cList<int>());
    EXPECT_TRUE(l.empty());

    cVector<int> f = {1, 2, 3};
    f.Fill(5);
    EXPECT_EQ((std::vector<int>)f, (std::vector<int>{5, 5, 5}));
    // IterAt(i) is expected to equal begin() plus i, so IterAt(0) is begin().
    EXPECT_EQ(*f.IterAt(2), 5);
    EXPECT_EQ(f.IterAt(0), f.begin());
}

// cDerived sets the caller's flag in its destructor, showing that deleting through a cBase pointer
// reaches the derived destructor.
struct cBase {
    virtual ~cBase() {}
};
struct cDerived : cBase {
    explicit cDerived(int* flag) : m_pFlag(flag) {}
    ~cDerived() override { *m_pFlag = 1; }
    int* m_pFlag;
};

TEST(Checked, OwnershipHelpersAndRect) {
    cBase* none = nullptr;
    // SafeDelete returns a reference to the pointer it was given; on a null pointer it leaves it
    // null.
    EXPECT_EQ(&SafeDelete(none), &none);
    EXPECT_EQ(none, nullptr);
    int destroyed = 0;
    cDlgPtr<cBase> holder;
    EXPECT_FALSE(holder);
    holder.m_pDlg = new cDerived(&destroyed);
    EXPECT_TRUE(holder);
    EXPECT_EQ(&SafeDelete(holder.m_pDlg), &holder.m_pDlg);
    EXPECT_EQ(destroyed, 1);  // the most derived destructor ran
    EXPECT_EQ(holder.m_pDlg, nullptr);

    // Raw storage from operator new is released by SafeFree, which nulls the pointer; the second
    // call is then made on null.
    char* block = (char*)::operator new(16);
    SafeFree(block);
    EXPECT_EQ(block, nullptr);
    SafeFree(block);

    cRect r;
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
    r.Set(10, 20, 29, 59);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 59);
    // Width and Height count both edges: 10 to 29 is 20 columns and 20 to 59 is 40 rows.
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
}

}  // namespace
