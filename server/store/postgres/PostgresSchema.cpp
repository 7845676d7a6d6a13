#include "store/postgres/PostgresSchema.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include <pqxx/transaction>

namespace velmira {

namespace {

constexpr long long kMigrationLock = 0x76656c6d697261; // any constant shared by all instances

// Version 1: accounts, sessions, rate-limit records, looks and scores.
constexpr std::string_view kVersion1 = R"SQL(
CREATE TABLE accounts (
    id text PRIMARY KEY,
    seq bigint GENERATED ALWAYS AS IDENTITY UNIQUE,
    pass_hash text NOT NULL,
    email text NOT NULL,
    flag integer NOT NULL,
    friends text NOT NULL DEFAULT '',
    received text NOT NULL DEFAULT '',
    sent text NOT NULL DEFAULT '',
    temp_pass_hash text NOT NULL DEFAULT '',
    temp_pass_expires_at bigint NOT NULL DEFAULT 0,
    created_at bigint NOT NULL
);
CREATE INDEX accounts_email ON accounts (lower(email), seq);

CREATE TABLE reservations (
    id text PRIMARY KEY,
    expires_at bigint NOT NULL
);

CREATE TABLE sessions (
    token_hash text PRIMARY KEY,
    player_id text NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    created_at bigint NOT NULL
);

CREATE TABLE login_failures (
    player_id text NOT NULL,
    at bigint NOT NULL
);
CREATE INDEX login_failures_player ON login_failures (player_id, at);

CREATE TABLE password_mails (
    email text NOT NULL,
    at bigint NOT NULL
);
CREATE INDEX password_mails_email ON password_mails (email, at);

CREATE SEQUENCE show_entries;

CREATE TABLE looks (
    no bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    member_id text NOT NULL REFERENCES accounts (id),
    save_data text NOT NULL,
    goods_no bigint NOT NULL,
    goods_title text NOT NULL,
    mobile integer NOT NULL,
    in_show boolean NOT NULL DEFAULT false,
    entry_seq bigint NOT NULL DEFAULT 0,
    point_sum bigint NOT NULL DEFAULT 0,
    vote_count bigint NOT NULL DEFAULT 0,
    created_at bigint NOT NULL
);
CREATE INDEX looks_player ON looks (member_id, goods_no, no DESC);
CREATE INDEX looks_show_newest ON looks (goods_no, entry_seq DESC) WHERE in_show;
CREATE INDEX looks_show_own ON looks (member_id, goods_no, entry_seq DESC) WHERE in_show;
CREATE INDEX looks_show_best ON looks (goods_no, point_sum DESC, vote_count DESC, entry_seq DESC) WHERE in_show;

-- Scores outlive their look: a deleted look's number is never reused, and the record is what
-- stops a second score.
CREATE TABLE scores (
    player_id text NOT NULL,
    look_no bigint NOT NULL,
    points integer NOT NULL,
    seq bigint GENERATED ALWAYS AS IDENTITY,
    at bigint NOT NULL,
    PRIMARY KEY (player_id, look_no)
);
CREATE INDEX scores_player ON scores (player_id, seq);
)SQL";

// Version 2: counts of looks per list bucket, kept by a trigger, so that a list's total and
// the start of a deep page are found from a few hundred bucket rows instead of by walking
// every look before the page. A bucket is a run of looks that is contiguous in its list's
// order: kind 0 a player's list (by look number), 1 the show's newest entries, 2 one player's
// entries (both by entry), 3 the show's best ranking (by sum, count, entry). Keys are in list
// order, descending; each bucket spans at most 1024 look numbers or entries.
constexpr std::string_view kVersion2 = R"SQL(
CREATE TABLE look_buckets (
    kind smallint NOT NULL,
    member_id text NOT NULL,
    goods_no bigint NOT NULL,
    k1 bigint NOT NULL,
    k2 bigint NOT NULL,
    k3 bigint NOT NULL,
    n bigint NOT NULL,
    PRIMARY KEY (kind, member_id, goods_no, k1, k2, k3)
);

-- An emptied bucket goes: scores keep moving looks to new keys of the best ranking, and the
-- buckets they left would otherwise pile up in every page's running sum.
CREATE FUNCTION look_bucket_add(p_kind smallint, p_member text, p_goods bigint, p_k1 bigint, p_k2 bigint,
                                p_k3 bigint, p_n bigint) RETURNS void LANGUAGE sql AS $$
    INSERT INTO look_buckets VALUES (p_kind, p_member, p_goods, p_k1, p_k2, p_k3, p_n)
    ON CONFLICT (kind, member_id, goods_no, k1, k2, k3) DO UPDATE SET n = look_buckets.n + EXCLUDED.n;
    DELETE FROM look_buckets WHERE p_n < 0 AND kind = p_kind AND member_id = p_member AND goods_no = p_goods
        AND k1 = p_k1 AND k2 = p_k2 AND k3 = p_k3 AND n = 0;
$$;

-- Buckets are always touched in the order kind 0..3, removals before additions; a score only
-- raises a look's key, so two transactions never wait for each other's bucket rows in a cycle.
CREATE FUNCTION look_show_buckets_add(l looks, p_n bigint) RETURNS void LANGUAGE sql AS $$
    SELECT look_bucket_add(1::smallint, '', l.goods_no, l.entry_seq >> 10, 0, 0, p_n);
    SELECT look_bucket_add(2::smallint, l.member_id, l.goods_no, l.entry_seq >> 10, 0, 0, p_n);
    SELECT look_bucket_add(3::smallint, '', l.goods_no, l.point_sum, l.vote_count, l.entry_seq >> 10, p_n);
$$;

CREATE FUNCTION looks_track_buckets() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        PERFORM look_bucket_add(0::smallint, NEW.member_id, NEW.goods_no, NEW.no >> 10, 0, 0, 1);
    ELSIF TG_OP = 'DELETE' THEN
        PERFORM look_bucket_add(0::smallint, OLD.member_id, OLD.goods_no, OLD.no >> 10, 0, 0, -1);
    END IF;
    IF TG_OP = 'UPDATE' AND OLD.in_show AND NEW.in_show AND OLD.entry_seq = NEW.entry_seq
       AND OLD.point_sum = NEW.point_sum AND OLD.vote_count = NEW.vote_count THEN
        RETURN NULL;
    END IF;
    IF TG_OP <> 'INSERT' AND OLD.in_show THEN
        PERFORM look_show_buckets_add(OLD, -1);
    END IF;
    IF TG_OP <> 'DELETE' AND NEW.in_show THEN
        PERFORM look_show_buckets_add(NEW, 1);
    END IF;
    RETURN NULL;
END
$$;

CREATE TRIGGER looks_buckets AFTER INSERT OR UPDATE OR DELETE ON looks
    FOR EACH ROW EXECUTE FUNCTION looks_track_buckets();

INSERT INTO look_buckets
    SELECT 0, member_id, goods_no, no >> 10, 0, 0, count(*) FROM looks GROUP BY 2, 3, 4;
INSERT INTO look_buckets
    SELECT 1, '', goods_no, entry_seq >> 10, 0, 0, count(*) FROM looks WHERE in_show GROUP BY 3, 4;
INSERT INTO look_buckets
    SELECT 2, member_id, goods_no, entry_seq >> 10, 0, 0, count(*) FROM looks WHERE in_show GROUP BY 2, 3, 4;
INSERT INTO look_buckets
    SELECT 3, '', goods_no, point_sum, vote_count, entry_seq >> 10, count(*) FROM looks WHERE in_show
    GROUP BY 3, 4, 5, 6;
)SQL";

// Version 3: a number that moves after every committed change to a list of looks, so that
// servers can cache list replies. A sequence, not a counter row: taking a number never waits
// for another transaction, and every instance on the cluster sees the same one.
constexpr std::string_view kVersion3 = R"SQL(
CREATE SEQUENCE lists_version;
)SQL";

// Version 4: sessions end after disuse, and an account keeps only its newest ones (in the
// order of seq, which also orders logins of the same second). While instances are upgraded
// one by one, the older ones still add sessions without a last use: the default makes that
// the moment of the login, so those sessions live on.
constexpr std::string_view kVersion4 = R"SQL(
ALTER TABLE sessions ADD COLUMN last_used_at bigint NOT NULL DEFAULT 0;
UPDATE sessions SET last_used_at = created_at;
ALTER TABLE sessions ALTER COLUMN last_used_at SET DEFAULT extract(epoch FROM now())::bigint;
ALTER TABLE sessions ADD COLUMN seq bigint GENERATED ALWAYS AS IDENTITY;
CREATE INDEX sessions_player ON sessions (player_id, seq);
)SQL";

// Version 5: expired reservations are found without reading the live ones.
constexpr std::string_view kVersion5 = R"SQL(
CREATE INDEX reservations_expiry ON reservations (expires_at);
)SQL";

constexpr std::array kMigrations{kVersion1, kVersion2, kVersion3, kVersion4, kVersion5};

} // namespace

int PostgresSchema::latestVersion() {
    return static_cast<int>(kMigrations.size());
}

int PostgresSchema::version(pqxx::connection& connection) {
    pqxx::work tx(connection);
    auto exists = tx.exec1("SELECT to_regclass('schema_version') IS NOT NULL")[0].as<bool>();
    if (!exists) {
        return 0;
    }
    return tx.exec1("SELECT version FROM schema_version")[0].as<int>();
}

void PostgresSchema::migrate(pqxx::connection& connection, int target) {
    pqxx::work tx(connection);
    tx.exec("SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")");
    tx.exec("CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)");
    tx.exec("INSERT INTO schema_version SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM schema_version)");
    int current = tx.exec1("SELECT version FROM schema_version")[0].as<int>();
    if (current > latestVersion()) {
        throw std::runtime_error("the database was written by a newer velmira-server (schema " +
                                 std::to_string(current) + ")");
    }
    for (int v = current + 1; v <= target && v <= latestVersion(); ++v) {
        tx.exec(std::string(kMigrations[static_cast<std::size_t>(v - 1)]));
        tx.exec("UPDATE schema_version SET version = " + std::to_string(v));
    }
    tx.commit();
}

} // namespace velmira
