#!/usr/bin/env python3
"""Fills a running velmira-server with one player's looks, through its own HTTP requests.

    seed.py BASE_URL COUNT [--enter]

Joins the player "bench001" (if the ID is free), saves COUNT looks for collection 1 and, with
--enter, enters every one of them in the fashion show. Prints the player's ID on success.
Going through the server rather than its database keeps the benchmark independent of the store.
"""
import http.client
import sys
import multiprocessing
import urllib.parse

APP = "quorin_velmira"
PLAYER = "bench001"
PASSWORD = "benchpw1"
EMAIL = "bench001@example.com"
FLAG = "7"
TITLE = "Sorvane"
COLLECTION = "1"
WORKERS = 8


class Client:
    def __init__(self, base):
        url = urllib.parse.urlsplit(base)
        self.conn = http.client.HTTPConnection(url.hostname, url.port, timeout=60)

    def post(self, path, **fields):
        fields["APPNAME"] = APP
        body = urllib.parse.urlencode(fields)
        self.conn.request("POST", "/4_velmira/" + path, body,
                          {"Content-Type": "application/x-www-form-urlencoded"})
        reply = self.conn.getresponse().read().decode()
        return dict(urllib.parse.parse_qsl(reply, keep_blank_values=True))


def expect_ok(reply, what):
    if reply.get("result") != "0":
        sys.exit(f"seed: {what} answered {reply}")
    return reply


def look_code(i):
    return f"{i % 3}#{i % 7},{i % 5},{i % 4},{i % 9}#{i % 6},{i % 8},{i % 3}#{i % 2},{i % 5},0,{i % 4},1"


def log_in(client):
    if client.post("compareinfo.php", ID=PLAYER).get("result") == "0":
        expect_ok(client.post("insertinfo.php", ID=PLAYER, PASS=PASSWORD, FLAG=FLAG, EMAIL=EMAIL), "join")
    return expect_ok(client.post("login.php", ID=PLAYER, PASS=PASSWORD), "login")["token"]


# What the worker processes do; they are forked, so they inherit it.
JOB = {}


def run_share(share):
    client = Client(JOB["base"])
    for i in range(share, JOB["count"], WORKERS):
        JOB["work"](client, i)


def in_parallel(base, count, work):
    JOB.update(base=base, count=count, work=work)
    with multiprocessing.get_context("fork").Pool(WORKERS) as pool:
        pool.map(run_share, range(WORKERS))


def list_page(client, start):
    reply = expect_ok(client.post("get_my_image_thumb_list_AIR.php", ID=PLAYER, FASHION_SHOW_INDEX=COLLECTION,
                                  STARTINDEX=str(start), LIMITINDEX="100"), "my list")
    records = [r.split("quorin_velmira") for r in reply.get("myThumbImageList", "").split("quorin_velmiracomplete")]
    return int(reply["listTotal"]), [int(fields[0]) for fields in records[:-1]]


def my_look_numbers(client, count):
    # On a fresh server the looks are numbered 1 to count, newest first in the list; walking
    # the whole list instead would cost as much as the deep pages under test.
    total, first = list_page(client, 0)
    _, last = list_page(client, total - 1)
    if total == count and first[:1] == [count] and last == [1]:
        return list(range(1, count + 1))
    numbers = []
    for start in range(0, count, 100):
        numbers += list_page(client, start)[1]
    return numbers


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    base, count, enter = sys.argv[1], int(sys.argv[2]), "--enter" in sys.argv[3:]
    token = log_in(Client(base))

    in_parallel(base, count, lambda c, i: expect_ok(
        c.post("new_dress_room_update_info.php", ID=PLAYER, TOKEN=token, SAVEDATA=look_code(i), FLAG=FLAG,
               SHOW_BOOL="0", GOODS_TITLE=TITLE, GOODS_NO=COLLECTION, MOBILE="1"), "save"))
    if enter:
        looks = my_look_numbers(Client(base), count)
        in_parallel(base, len(looks), lambda c, i: expect_ok(
            c.post("set_attend_image.php", ID=PLAYER, TOKEN=token, LIST_NO=str(looks[i]), VELMIRA_SAVEDATA=look_code(i),
                   FLAG=FLAG, GOOD_TITLE=TITLE, GOOD_NO=COLLECTION, MOBILE="1", SHOW_BOOL="1"), "enter"))
    print(PLAYER)


if __name__ == "__main__":
    main()
