#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <chrono>

#include "common/config_keys.h"
#include "platform/store/password_check.h"
#include "tests/unit/playlist/fixture.h"

namespace quavio::store {
namespace {

using playlist::testing::FreshDatabase;

std::string Hex(const std::string& bytes) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(d[c >> 4]);
        out.push_back(d[c & 15]);
    }
    return out;
}

bool Exists(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (f) fclose(f);
    return f != nullptr;
}

TEST(PasswordCheck, KnownVectors) {
    EXPECT_EQ(Hex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Hex(Sha256(std::string(1000, 'a'))),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
    EXPECT_EQ(Hex(Pbkdf2Sha256("passwd", "salt", 1, 64)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    EXPECT_TRUE(SameBytes("abc", "abc"));
    EXPECT_FALSE(SameBytes("abc", "abd"));
    EXPECT_FALSE(SameBytes("abc", "ab"));
}

TEST(Store, TheShippedFileOpensOnlyWithTheSettingsDefaultPassword) {
    std::string path = FreshDatabase("store_open");
    ASSERT_FALSE(path.empty());
    Database db;
    EXPECT_EQ(db.Open(path, cfg::kDbPasswordDefault), OpenResult::kOk);
    EXPECT_TRUE(db.IsOpen());
    db.Close();
    EXPECT_EQ(db.Open(path, "zx847395063"), OpenResult::kWrongPassword);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.Open(path, ""), OpenResult::kWrongPassword);
    // The password is not kept in the file.
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(cfg::kDbPasswordDefault), std::string::npos);
}

TEST(Store, MissingForeignAndKeylessFilesFailAndNothingIsCreated) {
    Database db;
    remove("pl_missing.mdb");
    EXPECT_EQ(db.Open("pl_missing.mdb", cfg::kDbPasswordDefault), OpenResult::kNoFile);
    EXPECT_FALSE(Exists("pl_missing.mdb"));

    {
        std::ofstream junk("pl_junk.mdb", std::ios::binary | std::ios::trunc);
        junk << std::string(4096, 'x');
    }
    EXPECT_NE(db.Open("pl_junk.mdb", cfg::kDbPasswordDefault), OpenResult::kOk);
    EXPECT_FALSE(db.IsOpen());

    // A database without the check record, or with a hostile round count.
    std::string path = FreshDatabase("store_keyless");
    ASSERT_EQ(db.Open(path, cfg::kDbPasswordDefault), OpenResult::kOk);
    ASSERT_TRUE(db.Execute("UPDATE store_key SET rounds = 2000000000"));
    db.Close();
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(db.Open(path, cfg::kDbPasswordDefault), OpenResult::kWrongPassword);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    path = FreshDatabase("store_keyless2");
    ASSERT_EQ(db.Open(path, cfg::kDbPasswordDefault), OpenResult::kOk);
    ASSERT_TRUE(db.Execute("DELETE FROM store_key"));
    db.Close();
    EXPECT_EQ(db.Open(path, cfg::kDbPasswordDefault), OpenResult::kWrongPassword);
}

TEST(Store, TextsRoundTripThroughCloseAndReopen) {
    std::string path = FreshDatabase("store_roundtrip");
    const std::vector<std::string> texts = {
        "It's 'quoted'",
        "歌曲名字 周杰伦 - 七里香",
        "C:\\音乐\\淺\\沒.mp3",
        "x'); DROP TABLE 歌曲列表; --",
        "",
        "?1 :name @p $v",
    };
    {
        Database db;
        ASSERT_EQ(db.Open(path, cfg::kDbPasswordDefault), OpenResult::kOk);
        for (const std::string& t : texts)
            ASSERT_TRUE(db.Execute("INSERT INTO 歌曲列表 (歌曲名字, 歌词地址, 歌曲地址, 时长, 专辑) "
                                   "VALUES (?, ?, ?, ?, ?)",
                                   {t, t + "1", t + "2", "0", t}));
    }
    Database db;
    ASSERT_EQ(db.Open(path, cfg::kDbPasswordDefault), OpenResult::kOk);
    RecordSet rs = db.Query("SELECT * FROM 歌曲列表 ORDER BY rowid");
    ASSERT_TRUE(rs.ok());
    for (const std::string& t : texts) {
        ASSERT_FALSE(rs.AtEnd());
        EXPECT_EQ(rs.FieldCount(), 6);
        EXPECT_EQ(rs.Field(2), t);
        EXPECT_EQ(rs.Field(3), t + "1");
        EXPECT_EQ(rs.Field("歌曲地址"), t + "2");
        EXPECT_EQ(rs.Field("专辑"), t);
        rs.Next();
    }
    EXPECT_TRUE(rs.AtEnd());
    EXPECT_EQ(rs.Field(2), "");
    // Lookups compare exact bytes.
    EXPECT_EQ(db.Query("SELECT 歌曲名字 FROM 歌曲列表 WHERE 歌曲地址 = ?", {"C:\\音乐\\淺\\沒.mp32"}).Field(1),
              "C:\\音乐\\淺\\沒.mp3");
    EXPECT_TRUE(db.Query("SELECT 歌曲名字 FROM 歌曲列表 WHERE 歌曲地址 = ?", {"c:\\音乐\\淺\\沒.mp32"}).AtEnd());
}

TEST(Store, BadStatementsAndMismatchedValuesFailQuietly) {
    std::string path = FreshDatabase("store_bad");
    Database db;
    EXPECT_FALSE(db.Execute("DELETE FROM 歌曲列表"));  // not open
    EXPECT_TRUE(db.Query("SELECT 1").AtEnd());
    ASSERT_EQ(db.Open(path, cfg::kDbPasswordDefault), OpenResult::kOk);
    EXPECT_FALSE(db.Execute("DELETE FROM 没有这个表"));
    EXPECT_FALSE(db.Execute("DELETE FROM 歌曲列表 WHERE 歌曲地址 = ?", {}));
    EXPECT_FALSE(db.Execute("DELETE FROM 歌曲列表 WHERE 歌曲地址 = ?", {"a", "b"}));
    RecordSet rs = db.Query("SELECT nonsense FROM");
    EXPECT_FALSE(rs.ok());
    EXPECT_TRUE(rs.AtEnd());
}

TEST(Store, TransactionsCommitOrRollBack) {
    std::string path = FreshDatabase("store_tx");
    Database db;
    ASSERT_EQ(db.Open(path, cfg::kDbPasswordDefault), OpenResult::kOk);
    {
        Transaction t(db);
        db.Execute("INSERT INTO 歌曲列表 (歌曲名字, 歌曲地址) VALUES (?, ?)", {"a", "A"});
    }
    EXPECT_TRUE(db.Query("SELECT * FROM 歌曲列表").AtEnd());
    {
        Transaction t(db);
        db.Execute("INSERT INTO 歌曲列表 (歌曲名字, 歌曲地址) VALUES (?, ?)", {"b", "B"});
        EXPECT_TRUE(t.Commit());
    }
    db.Close();
    ASSERT_EQ(db.Open(path, cfg::kDbPasswordDefault), OpenResult::kOk);
    EXPECT_EQ(db.Query("SELECT * FROM 歌曲列表").Field(4), "B");
}

TEST(Store, ABusyCommitRollsBackAndLaterWritesAreStored) {
    std::string path = FreshDatabase("store_busy");
    Database db;
    ASSERT_EQ(db.Open(path, cfg::kDbPasswordDefault), OpenResult::kOk);
    db.SetBusyTimeout(0);
    playlist::testing::ReaderLock reader(path);
    ASSERT_TRUE(reader.held());
    {
        Transaction t(db);
        ASSERT_TRUE(t.active());
        EXPECT_TRUE(db.Execute("INSERT INTO 歌曲列表 (歌曲名字, 歌曲地址) VALUES (?, ?)", {"a", "A"}));
        EXPECT_FALSE(t.Commit());
    }
    reader.Release();
    // Outside any transaction now: this write commits on its own.
    EXPECT_TRUE(db.Execute("INSERT INTO 歌曲列表 (歌曲名字, 歌曲地址) VALUES (?, ?)", {"b", "B"}));
    Transaction again(db);
    EXPECT_TRUE(again.active());
    EXPECT_TRUE(again.Commit());
    db.Close();
    ASSERT_EQ(db.Open(path, cfg::kDbPasswordDefault), OpenResult::kOk);
    RecordSet rs = db.Query("SELECT * FROM 歌曲列表");
    EXPECT_EQ(rs.Field(4), "B");
    rs.Next();
    EXPECT_TRUE(rs.AtEnd());
}

}  // namespace
}  // namespace quavio::store
