/*
 * Keeps the store's SQL as one table of names and texts and prepares it on a connection.
 * PostgresTransaction runs these entries by name and reads their results by column position, so a
 * name, a parameter number or a column order changed here must be changed there too. Shared column
 * lists and selects are macros because adjacent string literals join at compile time, which lets a
 * plain and a locking form grow from one text. Parameters carry explicit casts, so their types do
 * not depend on what the server would infer from the context.
 */
#include "store/postgres/PostgresStatements.h"

#include "store/postgres/PostgresListsFeed.h"

#include <string>
#include <utility>

namespace velmira {

namespace {

// The ten columns that lookFrom() reads by position; a column added in the middle would shift the
// later ones into the wrong fields. The query around them must name the looks l and the accounts
// a, since the flag comes from the member's account. In a page they follow the total, so they
// start at column 1 there.
#define LOOK_COLUMNS                                                                                         \
    "l.no, l.member_id, a.flag, l.in_show, l.save_data, l.goods_no, l.goods_title, l.point_sum, "            \
    "l.vote_count, l.mobile"

// Columns 0 to 8 are read by position in findAccount(). The text ends at the WHERE condition so
// that account_lock can append FOR UPDATE, which holds the row until the write ends and makes a
// second writer of the same account wait.
#define ACCOUNT_SELECT                                                                                       \
    "SELECT id, pass_hash, email, flag, friends, received, sent, temp_pass_hash, temp_pass_expires_at "      \
    "FROM accounts WHERE id = $1::text"

// The inner join means that a look is found only together with its member's account. look_lock
// appends FOR UPDATE OF l to lock just the look's row; without OF l the account row would be
// locked too, and writes on different looks of one member would wait for each other.
#define LOOK_SELECT                                                                                          \
    "SELECT " LOOK_COLUMNS " FROM looks l JOIN accounts a ON a.id = l.member_id WHERE l.no = $1::bigint"

// One page of a list and the list's total, in one statement. The bucket that holds position
// $4 is found from the running sum of the bucket counts; the page then starts at that bucket's
// first look and skips fewer than a bucket's worth. The join with the accounts comes after the
// skip, so skipped looks cost one index step each. With nothing at $4 the one row has only the
// total. Parameters: kind, member ('' for the whole show), collection, start, limit.
#define PAGE(inner, order)                                                                                   \
    "WITH b AS ("                                                                                            \
    "  SELECT k1, k2, k3, n, sum(n) OVER (ORDER BY k1 DESC, k2 DESC, k3 DESC) AS upto FROM look_buckets"     \
    "  WHERE kind = $1::smallint AND member_id = $2::text AND goods_no = $3::bigint),"                       \
    " s AS (SELECT k1, k2, k3, $4::bigint - (upto - n) AS skip FROM b WHERE upto > $4::bigint"               \
    "  ORDER BY k1 DESC, k2 DESC, k3 DESC LIMIT 1) "                                                         \
    "SELECT (SELECT coalesce(sum(n), 0) FROM b), p.* FROM (SELECT 1) one LEFT JOIN LATERAL ("                \
    "  SELECT " LOOK_COLUMNS " FROM s CROSS JOIN LATERAL (SELECT * FROM looks WHERE goods_no = $3::bigint"   \
    "  AND " inner " OFFSET s.skip LIMIT $5::bigint) l"                                                      \
    "  JOIN accounts a ON a.id = l.member_id ORDER BY " order ") p ON true"

// In the pages, (k + 1) << 10 is the end of a bucket of 1024 numbers: k1 = 2 gives no < 3072. With
// buckets of 300 and 1024 looks and start 500, the running sums are 300 and 1324, so the second
// bucket is taken and 500 - (1324 - 1024) = 200 looks are skipped. Each page orders twice, because
// the join with the accounts need not keep the inner order. reserve_id returns a row only if no
// account has the id and an earlier reservation, if there is one, has expired by $2.
const std::pair<const char*, const char*> kStatements[] = {
    {"account", ACCOUNT_SELECT},
    {"account_lock", ACCOUNT_SELECT " FOR UPDATE"},
    {"ids_by_email", "SELECT id FROM accounts WHERE lower(email) = lower($1::text) ORDER BY seq"},
    {"ids_by_email_lock",
     "SELECT id FROM accounts WHERE lower(email) = lower($1::text) ORDER BY seq FOR UPDATE"},
    {"is_reserved", "SELECT 1 FROM reservations WHERE id = $1::text AND expires_at > $2::bigint"},
    {"find_session", "SELECT player_id, created_at, last_used_at FROM sessions WHERE token_hash = $1::text"},
    {"count_login_failures",
     "SELECT count(*) FROM login_failures WHERE player_id = $1::text AND at >= $2::bigint"},
    {"count_password_mails",
     "SELECT count(*) FROM password_mails WHERE email = lower($1::text) AND at >= $2::bigint"},
    {"scored_looks", "SELECT look_no FROM scores WHERE player_id = $1::text ORDER BY seq"},
    {"look", LOOK_SELECT},
    {"look_lock", LOOK_SELECT " FOR UPDATE OF l"},

    {"page_player", PAGE("member_id = $2::text AND no < (s.k1 + 1) << 10 ORDER BY no DESC", "l.no DESC")},
    {"page_newest",
     PAGE("in_show AND entry_seq < (s.k1 + 1) << 10 ORDER BY entry_seq DESC", "l.entry_seq DESC")},
    {"page_own",
     PAGE("in_show AND member_id = $2::text AND entry_seq < (s.k1 + 1) << 10 ORDER BY entry_seq DESC",
          "l.entry_seq DESC")},
    {"page_best", PAGE("in_show AND (point_sum, vote_count, entry_seq) < (s.k1, s.k2, (s.k3 + 1) << 10)"
                       " ORDER BY point_sum DESC, vote_count DESC, entry_seq DESC",
                       "l.point_sum DESC, l.vote_count DESC, l.entry_seq DESC")},

    {"lists_version", "SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM lists_version"},
    {"bump_lists_version",
     "SELECT v, pg_notify('" VELMIRA_LISTS_CHANNEL "', v::text) FROM nextval('lists_version') v"},

    {"reserve_id",
     "INSERT INTO reservations (id, expires_at)"
     " SELECT $1::text, $3::bigint WHERE NOT EXISTS (SELECT 1 FROM accounts WHERE id = $1::text)"
     " ON CONFLICT (id) DO UPDATE SET expires_at = EXCLUDED.expires_at"
     " WHERE reservations.expires_at <= $2::bigint RETURNING id"},
    {"prune_reservations",
     "DELETE FROM reservations WHERE id IN (SELECT id FROM reservations WHERE expires_at <= $1::bigint"
     " ORDER BY expires_at LIMIT $2::bigint FOR UPDATE SKIP LOCKED)"},
    {"release_reservation", "DELETE FROM reservations WHERE id = $1::text"},
    {"create_account", "INSERT INTO accounts (id, pass_hash, email, flag, created_at)"
                       " VALUES ($1::text, $2::text, $3::text, $4::integer, $5::bigint)"
                       " ON CONFLICT (id) DO NOTHING RETURNING id"},
    {"set_password", "UPDATE accounts SET pass_hash = $2::text, temp_pass_hash = '', temp_pass_expires_at = "
                     "0 WHERE id = $1::text"},
    {"set_temp_password",
     "UPDATE accounts SET temp_pass_hash = $2::text, temp_pass_expires_at = $3::bigint WHERE id = $1::text"},
    {"clear_temp_password",
     "UPDATE accounts SET temp_pass_hash = '', temp_pass_expires_at = 0 WHERE id = $1::text"},
    {"set_email", "UPDATE accounts SET email = $2::text WHERE id = $1::text"},
    {"set_friend_lists",
     "UPDATE accounts SET friends = $2::text, received = $3::text, sent = $4::text WHERE id = $1::text"},
    {"add_session", "INSERT INTO sessions (token_hash, player_id, created_at, last_used_at)"
                    " VALUES ($1::text, $2::text, $3::bigint, $3::bigint)"},
    {"touch_session", "UPDATE sessions SET last_used_at = $2::bigint WHERE token_hash = $1::text"},
    {"end_sessions", "DELETE FROM sessions WHERE player_id = $1::text AND token_hash <> $2::text"},
    {"prune_sessions",
     "DELETE FROM sessions WHERE player_id = $1::text AND (last_used_at <= $2::bigint OR created_at <= "
     "$3::bigint OR seq NOT IN (SELECT seq FROM sessions WHERE player_id = $1::text ORDER BY seq DESC "
     "LIMIT $4::bigint))"},
    {"add_login_failure", "INSERT INTO login_failures (player_id, at) VALUES ($1::text, $2::bigint)"},
    {"forget_login_failures", "DELETE FROM login_failures WHERE player_id = $1::text AND at < $2::bigint"},
    {"add_password_mail", "INSERT INTO password_mails (email, at) VALUES (lower($1::text), $2::bigint)"},
    {"forget_password_mails", "DELETE FROM password_mails WHERE email = lower($1::text) AND at < $2::bigint"},
    {"add_look", "INSERT INTO looks (member_id, save_data, goods_no, goods_title, mobile, created_at)"
                 " VALUES ($1::text, $2::text, $3::bigint, $4::text, $5::integer, $6::bigint) RETURNING no"},
    {"enter_show", "UPDATE looks SET in_show = true, entry_seq = nextval('show_entries')"
                   " WHERE no = $1::bigint AND NOT in_show"},
    {"leave_show", "UPDATE looks SET in_show = false WHERE no = $1::bigint AND in_show"},
    {"delete_look", "DELETE FROM looks WHERE no = $1::bigint"},
    {"add_score", "INSERT INTO scores (player_id, look_no, points, at)"
                  " VALUES ($1::text, $2::bigint, $3::integer, $4::bigint)"
                  " ON CONFLICT (player_id, look_no) DO NOTHING RETURNING look_no"},
    {"count_score", "UPDATE looks SET point_sum = point_sum + $2::integer, vote_count = vote_count + 1"
                    " WHERE no = $1::bigint"},
};

#undef PAGE
#undef LOOK_SELECT
#undef ACCOUNT_SELECT
#undef LOOK_COLUMNS

} // namespace

// Prepared statements belong to one PostgreSQL session, so each new connection needs this once; a
// second run on the same connection would fail on the names already taken. It must follow the
// migration, as PostgresStore::setUp() does, because the server looks up tables and columns when
// it prepares a statement.
void PostgresStatements::prepare(pqxx::connection& connection) {
    for (const auto& [name, sql] : kStatements) {
        connection.prepare(name, sql);
    }
}

} // namespace velmira
