#include "modules/lyricon/search_window.h"

#include <memory>

#include "modules/lyricon/lyrics_client.h"

namespace quavio::lyricon {
namespace {

constexpr UINT kResultMessage = WM_APP + 0x31;
const char* const kCaptionPrefix = "当前播放歌曲:  ";
const char* const kNoResult = "没找到相关的歌词";

// A worker's answer, posted to the window; the window thread owns it then.
struct Result {
    bool search = true;
    uint32_t generation = 0;
    std::vector<Candidate> found;
    std::string lyrics;
    std::string duration_text;  // of the chosen row
    SongInfo song;              // the song the request was made for
    uint32_t song_serial = 0;
};

void Post(HWND window, Result* r) {
    if (!PostMessageA(window, kResultMessage, 0, reinterpret_cast<LPARAM>(r))) delete r;
}

}  // namespace

bool SearchWindow::Create(LoadFn load) {
    load_ = std::move(load);
    forms::FormSpec spec;
    spec.caption = "歌词搜索";
    spec.bounds = {0, 0, 549, 421};
    spec.centred = true;
    spec.tool_window = true;
    if (!form_.Create(spec)) return false;
    skin_.Create(form_);
    skin_.SetTitle(spec.caption);
    // The close button only hides the window.
    skin_.on_caption_button = [this](int) { form_.Hide(); };
    form_.on_closing = [this] {
        form_.Hide();
        return false;
    };
    HWND host = skin_.hwnd();
    song_label_.Create(host, {8, 40, 48, 24}, "歌曲名");
    title_edit_.Create(host, {56, 40, 304, 24});
    length_label_.Create(host, {368, 40, 32, 24}, "时长");
    length_edit_.Create(host, {400, 40, 64, 24});
    search_button_.Create(host, {480, 40, 56, 24}, "搜索", forms::ButtonStyle::kAccent);
    list_.Create(host, {1, 65, 547, 355});
    list_.AddColumn("", 40);
    list_.AddColumn("歌手", 100);
    list_.AddColumn("歌曲名", 250);
    list_.AddColumn("时长", 80);
    auto search = [this] { StartSearch("", title_edit_.Text(), length_edit_.Text()); };
    search_button_.on_click = search;
    auto enter = [search](int key, int) {
        if (key != VK_RETURN) return false;
        search();
        return true;
    };
    title_edit_.on_key_down = enter;
    length_edit_.on_key_down = enter;
    list_.on_double_click = [this](int row, int) { Choose(row); };
    form_.on_message = [this](UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == kResultMessage) return OnResult(wp, lp);
        return std::nullopt;
    };
    form_.Load(false);
    return true;
}

void SearchWindow::NewSong(const SongInfo& song) {
    ++song_serial_;
    searches_.Supersede();
    downloads_.Supersede();
    ShowSong(song);
}

void SearchWindow::ShowSong(const SongInfo& song) {
    song_ = song;
    if (!Exists()) return;
    std::string caption = kCaptionPrefix + song.title;
    form_.SetCaption(caption);
    skin_.SetTitle(caption);
    title_edit_.SetText(song.title);
    length_edit_.SetText(song.duration);
}

void SearchWindow::ClearResults() {
    list_.Clear();
    ids_.clear();
    keys_.clear();
}

void SearchWindow::Open(const SongInfo& song) {
    if (!Exists()) return;
    StartSearch(song.hash, song.title, song.duration);
    ShowSong(song);
    form_.Show();
    form_.BringToTop();
}

void SearchWindow::StartSearch(const std::string& hash, const std::string& title, const std::string& duration) {
    if (!Exists()) return;
    uint32_t generation = searches_.Begin();
    HWND window = form_.hwnd();
    SongInfo song = song_;
    uint32_t serial = song_serial_;
    StartThread([=] {
        auto r = std::make_unique<Result>();
        r->generation = generation;
        r->song = song;
        r->song_serial = serial;
        r->found = SearchCandidates(hash, title, duration);
        Post(window, r.release());
    });
}

void SearchWindow::ListCandidates(const std::vector<Candidate>& found) {
    list_.BeginUpdate();
    ClearResults();
    int row = 0;
    for (const Candidate& c : found) {
        list_.AddRow(CandidateRow(++row, c));
        ids_.push_back(c.id);
        keys_.push_back(c.access_key);
    }
    if (found.empty()) list_.AddRow({"", "", kNoResult});
    list_.EndUpdate();
    list_.Redraw();
}

void SearchWindow::Choose(int row) {
    if (row < 1 || size_t(row) > ids_.size()) return;  // also the no-result row
    // Candidates found for an earlier song are not this song's lyrics.
    if (listed_serial_ != song_serial_) return;
    uint32_t generation = downloads_.Begin();
    HWND window = form_.hwnd();
    std::string id = ids_[size_t(row) - 1], key = keys_[size_t(row) - 1];
    std::string duration = list_.CellText(row, 4);
    SongInfo song = listed_song_;
    StartThread([=] {
        auto r = std::make_unique<Result>();
        r->search = false;
        r->generation = generation;
        r->song = song;
        r->lyrics = DownloadLyrics(id, key);
        r->duration_text = duration;
        Post(window, r.release());
    });
}

LRESULT SearchWindow::OnResult(WPARAM, LPARAM lp) {
    std::unique_ptr<Result> r(reinterpret_cast<Result*>(lp));
    if (r->search) {
        if (searches_.IsCurrent(r->generation)) {
            listed_song_ = r->song;
            listed_serial_ = r->song_serial;
            ListCandidates(r->found);
        }
        return 0;
    }
    // The song changed meanwhile: these lyrics belong to no current song.
    if (!downloads_.IsCurrent(r->generation)) return 0;
    // A failed or empty download leaves the stored file alone.
    if (r->lyrics.empty()) return 0;
    // Stored under the song the candidates were searched for.
    std::string path = LyricsFileFor(r->song.title);
    if (!SaveLyricsFile(path, r->lyrics)) return 0;
    if (load_) load_(path, r->song.title, "", r->duration_text);
    return 0;
}

}  // namespace quavio::lyricon
