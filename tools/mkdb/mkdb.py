#!/usr/bin/env python3
"""Creates the playlist database config.mdb: the table 歌曲列表 and the
password check record (random salt, round count, PBKDF2-HMAC-SHA256 of the
password's GBK bytes). The password is the default of the [数据库] 密码
setting, read from the keys header so it is written down in one place; it is
never printed."""
import argparse
import hashlib
import os
import re
import sqlite3
import sys

ROUNDS = 20000
SALT_BYTES = 16

SCHEMA = [
    # The leading key column is never named by the program; rows it inserts
    # leave it to SQLite.
    "CREATE TABLE 歌曲列表 (编号 INTEGER PRIMARY KEY, 歌曲名字 TEXT, 歌词地址 TEXT,"
    " 歌曲地址 TEXT, 时长 TEXT, 专辑 TEXT)",
    "CREATE INDEX 歌曲列表_歌曲地址 ON 歌曲列表 (歌曲地址)",
    "CREATE TABLE store_key (salt BLOB NOT NULL, rounds INTEGER NOT NULL, hash BLOB NOT NULL)",
]


def default_password(keys_header):
    with open(keys_header, encoding="utf-8") as f:
        m = re.search(r'kDbPasswordDefault\s*=\s*"((?:[^"\\]|\\.)*)"', f.read())
    if not m:
        sys.exit("mkdb: no database password default in " + keys_header)
    return m.group(1)


def already_made(out, password):
    """True when out is a playlist database whose check matches the password:
    a rebuild then keeps its songs."""
    if not os.path.exists(out):
        return False
    try:
        con = sqlite3.connect("file:%s?mode=ro" % out, uri=True)
        try:
            con.execute("SELECT count(*) FROM 歌曲列表").fetchone()
            salt, rounds, digest = con.execute("SELECT salt, rounds, hash FROM store_key").fetchone()
        finally:
            con.close()
        return hashlib.pbkdf2_hmac("sha256", password.encode("gbk"), salt, rounds, 32) == digest
    except (sqlite3.Error, TypeError, ValueError):
        return False


def create(out, password):
    tmp = out + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    salt = os.urandom(SALT_BYTES)
    digest = hashlib.pbkdf2_hmac("sha256", password.encode("gbk"), salt, ROUNDS, 32)
    con = sqlite3.connect(tmp)
    try:
        for stmt in SCHEMA:
            con.execute(stmt)
        con.execute("INSERT INTO store_key (salt, rounds, hash) VALUES (?, ?, ?)",
                    (salt, ROUNDS, digest))
        con.commit()
    finally:
        con.close()
    os.replace(tmp, out)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--keys", required=True, help="common/config_keys.h")
    ap.add_argument("--out", required=True, help="path of the database file to write")
    args = ap.parse_args()
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    password = default_password(args.keys)
    if already_made(args.out, password):
        os.utime(args.out)
    else:
        create(args.out, password)


if __name__ == "__main__":
    main()
