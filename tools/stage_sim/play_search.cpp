// play_search: finds the input scripts that play a project through, on the headless runner.
//   play_search stage --project DIR --stage FILE --out SCRIPT
//     A greedy search for one stage: the hero walks right firing, and where it dies or stops the
//     search tries a jump or a pause a little before, keeping the change that gets furthest, until
//     the stage is cleared. Each candidate plays on in a forked copy of the run, which keeps the
//     frames before the change. The script counts frames from the first frame of play.
//   play_search through --project DIR --scripts DIR --out SCRIPT [--clock MS]
//     The whole game from the title: a new story walked over the world map through every story
//     stage (played with DIR\<stage>.txt, a replay saved with F1 at each clear) to the game clear,
//     then the first challenge world to its end and back to the title. Written as one script of
//     the game's frames, which the game plays back without looking.
#include "game/shell/globals.h"
#include "game/shell/input.h"
#include "game/shell/input_source.h"
#include "game/shell/menu_cursor.h"
#include "game/objects/play_data.h"
#include "game/shell/scene_mgr.h"
#include "game/shell/title_scene.h"
#include "game/stage/stage_scene.h"
#include "data/world_map.h"
#include "tools/stage_sim/stage_sim.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kManagedKeys[] = {vk::Left, vk::Right, vk::Up, vk::Down, vk::Z, vk::X, vk::F1};

// ---------------------------------------------------------------------------------------------
// One stage.

enum eAct { kJump, kWait, kBack };
struct ACT {
    int kind, t, len;
};

// Keys of play step r: right held except while waiting or walking back, X pressed every 12 steps,
// Z held through each jump.
struct PLAN {
    std::vector<ACT> acts;
    std::set<int> Keys(int r) const {
        bool right = true, left = false, jump = false;
        for (const ACT& a : acts) {
            if (r < a.t || r >= a.t + a.len) continue;
            if (a.kind == kJump) jump = true;
            if (a.kind == kWait) right = false;
            if (a.kind == kBack) right = false, left = true;
        }
        std::set<int> k;
        if (right) k.insert(vk::Right);
        if (left) k.insert(vk::Left);
        if (jump) k.insert(vk::Z);
        if (r % 12 < 2) k.insert(vk::X);
        return k;
    }
};

struct RESULT {
    int cleared = 0;   // 1: the stage was cleared at step end
    int end = 0;       // the step of the clear, the death or the stop
    int safeX = 0;     // furthest hero x while at least 40 steps from the end
    int hp = 0;
    int score = 0;
};

bool Better(const RESULT& a, const RESULT& b) {
    if (a.cleared != b.cleared) return a.cleared > b.cleared;
    if (a.cleared) return a.end < b.end;
    if (a.safeX != b.safeX) return a.safeX > b.safeX;
    return a.hp > b.hp;
}

void SetKeys(cStageSim& sim, const std::set<int>& keys) {
    for (int k : kManagedKeys) sim.m_Input.SetKey(k, keys.count(k) != 0);
}

// Plays the plan on from step `from` (the run stands before it) to its end.
RESULT PlayOn(cStageSim& sim, int frame0, int from, const PLAN& plan, int limit) {
    RESULT res;
    std::vector<int> xs;
    int bestX = -1, bestAt = from;
    for (int r = from; r < limit; r++) {
        SetKeys(sim, plan.Keys(r));
        sim.Step(frame0 + r);
        cScStage* s = g_lpStage;
        STAGEOBJSTATE hero;
        if (s && s->m_nPhase == PH_CLEAR) {
            res.cleared = 1;
            res.end = r;
            break;
        }
        const bool alive = s && s->m_nPhase == PH_PLAY && s->GetHeroState(hero) && hero.nHP > 0;
        if (!alive) {
            res.end = r;
            break;
        }
        res.hp = hero.nHP;
        res.score = g_Play.m_nScore;
        xs.push_back((int)hero.dX);
        if ((int)hero.dX > bestX + 1) bestX = (int)hero.dX, bestAt = r;
        if (r - bestAt > 150) {
            res.end = r;
            break;
        }
        res.end = r + 1;
    }
    // The x reached while the end was still 40 steps away (xs starts at step from).
    const int safeUpTo = res.cleared ? (int)xs.size() : (int)xs.size() - 40;
    for (int i = 0; i < safeUpTo; i++) res.safeX = std::max(res.safeX, xs[(size_t)i]);
    if (res.cleared) res.safeX = 1 << 30;
    return res;
}

// Runs the candidates, each in a forked copy of the run standing before step `from`; at most
// `jobs` at a time.
std::vector<RESULT> PlayForked(cStageSim& sim, int frame0, int from, const std::vector<PLAN>& plans, int limit,
                               int jobs) {
    std::vector<RESULT> out(plans.size());
    struct CHILD {
        pid_t pid;
        int fd;
        size_t index;
    };
    std::vector<CHILD> running;
    size_t next = 0;
    auto reap = [&](CHILD& c) {
        RESULT r;
        if (read(c.fd, &r, sizeof r) != (ssize_t)sizeof r) r = RESULT();
        close(c.fd);
        waitpid(c.pid, nullptr, 0);
        out[c.index] = r;
    };
    fflush(nullptr);
    while (next < plans.size() || !running.empty()) {
        while (next < plans.size() && (int)running.size() < jobs) {
            int fds[2];
            if (pipe(fds) != 0) {
                perror("pipe");
                exit(1);
            }
            pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                RESULT r = PlayOn(sim, frame0, from, plans[next], limit);
                if (write(fds[1], &r, sizeof r) != (ssize_t)sizeof r) _exit(1);
                _exit(0);
            }
            close(fds[1]);
            running.push_back({pid, fds[0], next++});
        }
        reap(running.front());
        running.erase(running.begin());
    }
    return out;
}

std::string Ranges(const std::map<int, std::vector<std::pair<int, int>>>& runs) {
    static const std::map<int, const char*> names = {
        {vk::Left, "left"}, {vk::Right, "right"}, {vk::Up, "up"}, {vk::Down, "down"}, {vk::Z, "z"},
        {vk::X, "x"},       {vk::F1, "f1"},       {vk::F2, "f2"}, {vk::Space, "space"}};
    // One line per run, in the order of their first frames.
    std::vector<std::pair<std::pair<int, int>, int>> all;
    for (auto& kv : runs)
        for (auto& r : kv.second) all.push_back({r, kv.first});
    std::sort(all.begin(), all.end());
    std::string text;
    for (auto& e : all) {
        char line[64];
        if (e.first.first == e.first.second) snprintf(line, sizeof line, "%d %s\n", e.first.first, names.at(e.second));
        else snprintf(line, sizeof line, "%d-%d %s\n", e.first.first, e.first.second, names.at(e.second));
        text += line;
    }
    return text;
}

// Key runs of a list of per-step key sets.
std::map<int, std::vector<std::pair<int, int>>> Runs(const std::vector<std::set<int>>& steps) {
    std::map<int, std::vector<std::pair<int, int>>> runs;
    for (int f = 0; f < (int)steps.size(); f++)
        for (int k : steps[(size_t)f]) {
            auto& v = runs[k];
            if (!v.empty() && v.back().second == f - 1) v.back().second = f;
            else v.push_back({f, f});
        }
    return runs;
}

bool WriteText(const std::string& path, const std::string& text) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    fputs(text.c_str(), f);
    return fclose(f) == 0;
}

int SearchStage(const SIMOPTIONS& opt, const std::string& out, int jobs) {
    cStageSim sim(stderr);
    if (sim.Start(opt, {}) != kSimOk) return 1;
    // The first frame of play: the steps of the script count from the one after it.
    int f = 0;
    for (; f < 600; f++) {
        sim.Step(f);
        if (g_lpStage && g_lpStage->m_nPhase == PH_PLAY) break;
    }
    if (f >= 600) {
        fprintf(stderr, "play_search: the stage never comes to play\n");
        return 1;
    }
    const int frame0 = f + 1;
    const int limit = 20000;
    PLAN plan;
    RESULT cur = PlayForked(sim, frame0, 0, {plan}, limit, 1)[0];
    int rounds = 0;
    while (!cur.cleared) {
        if (++rounds > 200) {
            fprintf(stderr, "play_search: no clear after %d changes\n", rounds);
            return 1;
        }
        const int F = cur.end;
        std::vector<PLAN> cands;
        for (int t = std::max(0, F - 120); t <= F; t += 3)
            for (int len : {4, 8, 14, 22}) {
                PLAN p = plan;
                p.acts.push_back({kJump, t, len});
                cands.push_back(p);
            }
        for (int t = std::max(0, F - 150); t <= F; t += 10)
            for (int len : {20, 45, 90}) {
                PLAN p = plan;
                p.acts.push_back({kWait, t, len});
                cands.push_back(p);
                p.acts.back().kind = kBack;
                cands.push_back(p);
            }
        // Every change lies after this step: the copies start from the run standing there.
        int from = F;
        for (const PLAN& p : cands) from = std::min(from, p.acts.back().t);
        // The shared run up to `from` in a copy of its own, so that this process stays at the
        // first frame of play.
        std::vector<RESULT> results;
        {
            int fds[2];
            if (pipe(fds) != 0) return 1;
            fflush(nullptr);
            pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                PlayOn(sim, frame0, 0, plan, from);
                std::vector<RESULT> r = PlayForked(sim, frame0, from, cands, limit, jobs);
                for (const RESULT& x : r)
                    if (write(fds[1], &x, sizeof x) != (ssize_t)sizeof x) _exit(1);
                _exit(0);
            }
            close(fds[1]);
            results.resize(cands.size());
            for (RESULT& x : results)
                if (read(fds[0], &x, sizeof x) != (ssize_t)sizeof x) x = RESULT();
            close(fds[0]);
            waitpid(pid, nullptr, 0);
        }
        size_t best = 0;
        for (size_t i = 1; i < results.size(); i++)
            if (Better(results[i], results[best])) best = i;
        const ACT& a = cands[best].acts.back();
        fprintf(stderr, "play_search: step %d: %s at %d for %d: x %d -> %d%s (hp %d)\n", F,
                a.kind == kJump ? "jump" : a.kind == kWait ? "wait" : "back", a.t, a.len, cur.safeX,
                results[best].cleared ? results[best].end : results[best].safeX, results[best].cleared ? " cleared" : "",
                results[best].hp);
        if (!results[best].cleared && results[best].safeX <= cur.safeX && results[best].end <= cur.end) {
            fprintf(stderr, "play_search: no change gets further than x %d at step %d\n", cur.safeX, F);
            return 1;
        }
        plan = cands[best];
        cur = results[best];
    }
    std::vector<std::set<int>> steps;
    for (int r = 0; r <= cur.end; r++) steps.push_back(plan.Keys(r));
    std::string text = "# " + opt.stage + ": keys from the first frame of play; cleared at frame " +
                       std::to_string(cur.end) + " (written by play_search)\n" + Ranges(Runs(steps));
    if (!WriteText(out, text)) {
        fprintf(stderr, "play_search: %s cannot be written\n", out.c_str());
        return 1;
    }
    fprintf(stderr, "play_search: cleared at step %d, score %d, hp %d\n", cur.end, cur.score, cur.hp);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The whole game.

std::vector<std::set<int>> ReadStageScript(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    std::vector<SIMHOLD> holds;
    std::string why;
    if (!f || !ParseInputScript(text.str(), holds, why)) {
        fprintf(stderr, "play_search: %s: %s\n", path.c_str(), why.empty() ? "cannot be read" : why.c_str());
        exit(1);
    }
    std::vector<std::set<int>> steps;
    for (const SIMHOLD& h : holds) {
        if ((int)steps.size() <= h.last) steps.resize((size_t)h.last + 1);
        for (int r = h.first; r <= h.last; r++)
            for (int k : h.keys) steps[(size_t)r].insert(k);
    }
    return steps;
}

int SceneNow() { return g_SceneMgr.m_nScene; }
int PhaseNow() {
    cScene* s = g_SceneMgr.Scene(g_SceneMgr.m_nScene);
    return s ? s->m_nPhase : -1;
}
CURSOR& Cur() {
    if (!g_Cursor.m_pCur) g_Cursor.Reset();
    return *g_Cursor.m_pCur;
}

// The cells of a walk over the world map from the cursor to (tx, ty): BFS over the cells that
// can be entered.
std::vector<int> MapWalk(int tx, int ty) {
    const int w = g_WorldMap.m_nWidth, h = g_WorldMap.m_nHeight;
    auto open = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        if (x == tx && y == ty) return true;
        if (g_WorldMap.FindEventAt(x, y)) return true;
        const int kind = g_WorldMap.m_vGrid[((size_t)y << g_WorldMap.m_nPitchShift) + (size_t)x];
        return kind >= 0 && (size_t)kind < g_WorldMap.m_vChip.size() && !g_WorldMap.m_vChip[(size_t)kind].m_bBlocked;
    };
    const int sx = Cur().nX, sy = Cur().nY;
    std::vector<int> from((size_t)(w * h), -1);
    std::deque<int> q = {sy * w + sx};
    from[(size_t)(sy * w + sx)] = sy * w + sx;
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    const int key[] = {vk::Right, vk::Left, vk::Down, vk::Up};
    while (!q.empty()) {
        int c = q.front();
        q.pop_front();
        for (int d = 0; d < 4; d++) {
            int x = c % w + dx[d], y = c / w + dy[d];
            if (!open(x, y) || from[(size_t)(y * w + x)] >= 0) continue;
            from[(size_t)(y * w + x)] = c;
            q.push_back(y * w + x);
        }
    }
    std::vector<int> keys;
    for (int c = ty * w + tx; from[(size_t)c] >= 0 && c != sy * w + sx; c = from[(size_t)c]) {
        int p = from[(size_t)c];
        for (int d = 0; d < 4; d++)
            if (p % w + dx[d] == c % w && p / w + dy[d] == c / w) keys.push_back(key[d]);
    }
    std::reverse(keys.begin(), keys.end());
    return keys;
}

// The driver: a list of tasks, the first given every frame until it is done; it says which keys
// the frame holds.
class cDriver {
public:
    using TASK = std::function<bool(std::set<int>&)>;
    std::deque<TASK> m_Tasks;
    std::string m_strFail;

    void Then(TASK t) { m_Tasks.push_back(std::move(t)); }
    void WaitFor(int scene, int phase) {
        Then([=](std::set<int>&) { return SceneNow() == scene && PhaseNow() == phase; });
    }
    // A press: held for a frame, then released for a frame.
    void Tap(int key) {
        auto n = std::make_shared<int>(0);
        Then([=, this](std::set<int>& k) {
            if (*n == 0) k.insert(key);
            return ++*n >= 2;
        });
    }
    void Hold(int key, int frames) {
        auto n = std::make_shared<int>(0);
        Then([=, this](std::set<int>& k) {
            k.insert(key);
            return ++*n >= frames;
        });
    }
    void Idle(int frames) {
        auto n = std::make_shared<int>(0);
        Then([=](std::set<int>&) { return ++*n > frames; });
    }
    void TitleItem(int item) {
        WaitFor(SCENE_TITLE, 1);
        Then([=, this](std::set<int>& k) {
            auto* t = static_cast<cScTitle*>(g_SceneMgr.Scene(SCENE_TITLE));
            int row = -1;
            for (int i = 0; i < t->m_nItemCount; i++)
                if (t->m_nItem[i] == item) row = i;
            if (row < 0) return Fail("the title does not offer item " + std::to_string(item));
            return Steer(k, Cur().nY, row);
        });
        Tap(vk::Z);
    }
    // One stage from the scene's first frame of play: the stage script, a replay saved at the
    // clear and the clear decided.
    void Stage(const std::vector<std::set<int>>& script, const std::string& name) {
        Then([](std::set<int>&) { return SceneNow() == SCENE_STAGE && PhaseNow() == PH_PLAY; });
        auto r = std::make_shared<int>(0);
        Then([=, this](std::set<int>& k) {
            if (SceneNow() == SCENE_STAGE && PhaseNow() == PH_CLEAR) {
                fprintf(stderr, "play_search: %s cleared after %d frames of play\n", name.c_str(), *r);
                return true;
            }
            if (SceneNow() != SCENE_STAGE || PhaseNow() != PH_PLAY || *r > (int)script.size() + 600)
                return Fail(name + " was not cleared by its script");
            if (*r < (int)script.size()) k = script[(size_t)*r];
            ++*r;
            return false;
        });
        Idle(10);
        Tap(vk::F1);
        Idle(50);
        Tap(vk::Z);
    }
    void WalkTo(int x, int y) {
        auto keys = std::make_shared<std::vector<int>>();
        auto i = std::make_shared<size_t>(0);
        auto held = std::make_shared<bool>(false);
        Then([=, this](std::set<int>& k) {
            if (*i == 0 && keys->empty() && !*held) {
                *keys = MapWalk(x, y);
                if (keys->empty()) return Fail("no way on the map to " + std::to_string(x) + "," + std::to_string(y));
            }
            if (*held) {
                *held = false;
                return *i >= keys->size();
            }
            if (SceneNow() != SCENE_WORLDMAP || PhaseNow() != 1) return Fail("the map stopped the walk");
            k.insert((*keys)[(*i)++]);
            *held = true;
            return false;
        });
    }
    bool Fail(const std::string& why) {
        if (m_strFail.empty()) m_strFail = why;
        return false;
    }
    // One tap a frame pair towards the wanted row; done when there.
    bool Steer(std::set<int>& k, int row, int want) {
        static int s_nToggle = 0;
        if (row == want) return true;
        if (s_nToggle++ % 2 == 0) k.insert(row < want ? vk::Down : vk::Up);
        return false;
    }
};

int PlayThrough(const SIMOPTIONS& opt, const std::string& scripts, const std::string& out, uint32_t clock) {
    const char* story[] = {"stage1", "stage2", "stage3"};
    const int cells[][2] = {{6, 11}, {13, 7}, {16, 4}};
    cDriver d;
    d.TitleItem(kTitleNewStory);
    for (int i = 0; i < 3; i++) {
        d.WaitFor(SCENE_WORLDMAP, 1);
        d.WalkTo(cells[i][0], cells[i][1]);
        d.WaitFor(SCENE_WORLDMAP, 2);  // asked whether to enter, "no" preselected
        d.Tap(vk::Up);
        d.Tap(vk::Z);
        d.Stage(ReadStageScript(scripts + "/" + story[i] + ".txt"), story[i]);
    }
    // The castle ends the story: the title again. Then the challenge world.
    d.TitleItem(kTitleChallenge);
    d.WaitFor(SCENE_CHALLENGE, 1);
    d.Tap(vk::Z);
    d.Stage(ReadStageScript(scripts + "/c01-1.txt"), "c01-1");
    d.WaitFor(SCENE_CHALLENGE, 1);
    d.Tap(vk::X);
    d.WaitFor(SCENE_TITLE, 1);

    cStageSim sim(stderr);
    if (sim.Start(opt, {}) != kSimOk) return 1;
    sim.m_nClockBase = clock;
    std::vector<std::set<int>> frames;
    const int limit = opt.frames > 0 ? opt.frames : 60000;
    for (int step = 0; step < limit && !d.m_Tasks.empty(); step++) {
        // The task in front says the keys of this frame and whether it is done with it.
        std::set<int> keys;
        const bool done = d.m_Tasks.front()(keys);
        if (!d.m_strFail.empty()) break;
        if (done) d.m_Tasks.pop_front();
        SetKeys(sim, keys);
        const int before = sim.m_Input.Frame();
        if (!sim.Step(step)) {
            d.Fail("the game was closed");
            break;
        }
        for (int f = before; f < sim.m_Input.Frame(); f++) frames.push_back(keys);
    }
    if (d.m_strFail.empty() && !d.m_Tasks.empty())
        d.m_strFail = "the play did not end in time (scene " + std::to_string(SceneNow()) + " phase " +
                      std::to_string(PhaseNow()) + ", " + std::to_string(d.m_Tasks.size()) + " tasks left)";
    if (!d.m_strFail.empty()) {
        fprintf(stderr, "play_search: %s (frame %d)\n", d.m_strFail.c_str(), sim.m_Input.Frame());
        return 1;
    }
    std::string text = "# The starter project from the title: a new story through every story stage to the game\n"
                       "# clear, then challenge world 1, back at the title at frame " +
                       std::to_string(frames.size()) + " (written by play_search through)\n";
    for (const std::string& s : sim.m_Host.m_vSaved) text += "# replay saved: " + s + "\n";
    text += Ranges(Runs(frames));
    if (!WriteText(out, text)) {
        fprintf(stderr, "play_search: %s cannot be written\n", out.c_str());
        return 1;
    }
    fprintf(stderr, "play_search: the play ends at frame %zu\n", frames.size());
    return 0;
}

int Usage() {
    fprintf(stderr,
            "usage: play_search stage --project DIR --stage FILE --out SCRIPT [--jobs N]\n"
            "       play_search through --project DIR --scripts DIR --out SCRIPT [--frames N] [--clock MS]\n"
            "  --clock  the clock at the first frame: the game seeds its random numbers from it at each\n"
            "           stage, so a play that ends the same with another clock does not hang on the seed\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    SIMOPTIONS opt;
    std::string out, scripts;
    int jobs = 3;
    uint32_t clock = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--project") opt.project = v;
        else if (a == "--stage") opt.stage = v;
        else if (a == "--out") out = v;
        else if (a == "--scripts") scripts = v;
        else if (a == "--jobs") jobs = std::max(1, atoi(v.c_str()));
        else if (a == "--frames") opt.frames = atoi(v.c_str());
        else if (a == "--clock") clock = (uint32_t)strtoul(v.c_str(), nullptr, 10);
        else return Usage();
    }
    if (opt.project.empty() || out.empty()) return Usage();
    // Paths are taken before the run enters the project folder.
    auto absolute = [](std::string& p) {
        if (p.empty() || p[0] == '/') return;
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) p = std::string(cwd) + "/" + p;
    };
    absolute(out);
    absolute(scripts);
    if (mode == "stage") {
        if (opt.stage.empty()) return Usage();
        return SearchStage(opt, out, jobs);
    }
    if (mode == "through") {
        if (scripts.empty()) return Usage();
        opt.title = true;
        return PlayThrough(opt, scripts, out, clock);
    }
    return Usage();
}
