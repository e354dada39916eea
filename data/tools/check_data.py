#!/usr/bin/env python3
"""Checks the sample data set: valid JSON, table layout, version table and cross-references.

Usage: python3 data/tools/check_data.py [data folder]   (default: the folder above this script)
Prints one line per problem and exits with 1 when there is any; prints a summary and exits with 0 otherwise.
Not part of the build.
"""

import json
import os
import re
import sys

CELLS_PER_SIDE = 15
TABLES = ["items", "sett", "drops", "bank", "user_levels", "unit_types", "units", "monsters", "waves", "summon",
          "skill_parameters", "skills", "upgrade_types", "unit_upgrades", "unit_level_cost", "artifacts",
          "missions", "hunt_pass", "recruit"]
OTHER_FILES = ["model_data", "reg_groups", "user_group", "lang_en"]
RARITIES = ["Common", "Rare", "Epic", "Legend", "Mythical"]
PARAM_CODES = ["Damage", "Critical", "Slow", "Count", "Defense", "AttackSpeed", "AttackDamage", "Percent",
               "SpRegen", "SpRegenVal", "Special", "Cost", "PlusDamage", "Chance", "Range", "Duration", "Stun",
               "Interval", "Distance", "SubDamage", "AoE"]
UPGRADE_CODES = ["AttackDamage", "AttackSpeed", "AttackAll", "AttackDamageBuff", "BossDamage", "CriticalDamage",
                 "Defense", "MaxSp", "RegenSp", "SkillChance", "SkillDamage", "SkillUnlock", "SkillUpgrade", "Slow",
                 "Stun"]
MISSION_KINDS = ["1", "2", "3", "4", "5", "6", "8", "9", "10", "11", "12", "13", "14", "15", "16"]
WEAPON_MODELS = [11, 12, 13, 15, 21, 22, 23, 24, 25, 31, 32, 33, 34, 35, 36, 37, 41, 42, 43, 44, 45, 46, 47,
                 51, 52, 55, 57, 58]
ULTIMATE_MODELS = [41, 42, 43, 44, 45, 46, 47, 51, 52, 55, 57, 58]
WELL_KNOWN_ITEMS = ["Money1", "Money2", "key_1", "energy", "scroll", "mythic", "hunt_pass_paid", "hunt_pass_point",
                    "wave_coin", "wave_special_coin", "Exp", "quest_point"]
# The scripted tutorial battles name these units and rarities.
TUTORIAL_UNITS = {"unit_11": "Common", "unit_12": "Common", "unit_13": "Common", "unit_21": "Rare",
                  "unit_23": "Rare", "unit_25": "Rare", "unit_36": "Epic", "unit_44": "Legend", "unit_45": "Legend",
                  "unit_47": "Legend"}
THIRD_TUTORIAL_SUMMONS = ["unit_11", "unit_25", "unit_13", "unit_12", "unit_36", "unit_11", "unit_23"]
SETT_ITEM_COUNTS = ["energy_level_start", "recruit_cost", "boss_fast_reward", "summon_upgrade_cost",
                    "common_rare_upgrade_cost", "epic_upgrade_cost", "legendary_mythic_upgrade_cost",
                    "summon_rare_cost", "summon_epic_cost", "summon_legend_cost"]
SETT_BATTLE_CURRENCY = ["summon_upgrade_cost", "common_rare_upgrade_cost", "epic_upgrade_cost",
                        "legendary_mythic_upgrade_cost", "summon_rare_cost", "summon_epic_cost", "summon_legend_cost"]
UI_KEYS = [
    "attention", "ok", "cancel", "no_free_space", "second_game_copy", "server_not_available", "game_logic_error",
    "second_game_copy_title", "second_game_copy_desc", "server_not_available_title", "server_not_available_desc",
    "game_logic_error_title", "game_logic_error_desc",
    "update", "save_progress", "play", "no_connection", "no_connection_title", "no_connection_desc",
    "update_game_title", "update_game_desc", "coming_soon_title", "coming_soon_desc", "sn_connect_title",
    "sn_connect_desc", "exit_desc", "exit_button", "game_name", "no_reward_text", "ad_loading", "not_enough_items",
    "fail", "yeah", "second_tap_to_continue", "tap_to_hide", "on", "off", "tg_on", "tg_off", "bonus", "free",
    "take", "collect", "next", "lobby", "get_x2", "best", "purchased", "x_count", "limited_pack",
    "limited_pack_left", "claim_btn", "choose_btn", "spin_btn", "spin_btn_free", "reward", "settings", "music",
    "sound", "vibro", "language", "language_en", "consent_button", "gdpr_term1", "gdpr_term2", "pause_title",
    "resume_button", "player_units_title", "bot_units_title", "d", "h", "m", "s", "day_one", "day_four",
    "day_many", "None", "Physical", "Magical", "MELEE", "RANGED", "summon_button", "upgrades_text", "lucky_button",
    "mythic_button", "wave_number", "unit_upgrade_title_1", "unit_upgrade_title_2", "unit_upgrade_title_3",
    "unit_upgrade_title_4", "upgrade_probs", "lvl", "speedup_text", "sell_unit", "units_max_count_hint",
    "hunting_button", "hunting_title", "hunting_time", "boss_title", "boss_clear_ribbon", "fast_kill_bonus",
    "hurry_up_ribbon", "many_monsters_ribbon", "game_over", "ribbon_chance", "boss_reward_title",
    "boss_reward_subtitle", "merge_available", "mythic_available", "mythic_window_title", "recipe",
    "common_unit_recipe_desc", "claimed_item_window_reward", "claimed_window_title", "mythic_guardian_obtained",
    "looking_for_coop_title", "looking_for_coop_text", "lose_title", "wave_title", "contribution_title",
    "artifact_wheel_title", "bot_into", "player_into", "missions", "missions_all", "missions_completed",
    "skill_type_passive", "skill_type_skill", "skill_type_ult", "skill_type_mp", "main_tab_name_0", "not_owned",
    "bookmark_all", "bookmark_mythic", "sort_tier", "sort_level", "wave_reward", "pass_button", "quests_button",
    "quests_daily", "quests_achievement", "recruit_button", "unit_best_positions", "attack", "attack_speed",
    "upgrade_card_text", "buy_energy_title", "quests_title", "level_up_title", "mining", "send_you_life",
    "recruit_title", "recruit_free_btn", "recruit_phrase_free", "recruit_phrase_unlucky_1",
    "recruit_phrase_lucky_1", "pass_window_btn_buy_purchased", "pass_window_btn_buy_name", "buy_pass_window_title",
    "buy_pass_window_purchase_title", "buy_pass_window_sticker_value", "buy_pass_window_buy_hint",
    "buy_pass_window_details_btn", "buy_notification_window_title", "buy_notification_window_policy",
    "offline_window_title", "offline_window__rewards_title", "change_name_title", "change_name_placeholder",
    "change_name_rule", "change_name_select", "change_name_change", "change_portrait_title",
    "change_portrait_avatars", "change_portrait_frames", "change_portrait_select", "profile_window_title",
    "profile_record_title", "profile_normal_title", "profile_hell_title", "profile_god_title", "profile_hard_title",
    "profile_clear_count_title", "profile_coming_soon_title", "offer_first_pay_desc1", "offer_first_pay_desc2",
    "notification_default_title_1", "notification_default_desc_1", "notification_return_title_1",
    "notification_return_desc_1", "notification_test_title_1", "notification_test_desc_1",
    "tutor_text_1", "tutor_text_2", "tutor_text_3", "tutor_text_4", "tutor_first_reward", "tutor_units_unlocked",
    "tutor_units_text", "tutor_units_upgrade_text", "tutor_show_next_battle_text", "tutor_shop_text",
    "tutor_shop_unlocked", "tutor_artifacts_unlocked", "tutor_artifacts_text", "tutor_artifacts_text2",
    "tutor_artifacts_text3", "tutor_recruit_unlocked", "tutor_recruit_text1", "tutor_recruit_text2",
    "tutor_quests_unlocked", "tutor_quests_text", "lucky_summon_unlocked", "mythic_summon_unlocked",
]
# keys whose texts take parameters, and how many
PARAM_COUNT = {"wave_number": 1, "tutor_text_3": 2, "tutor_text_4": 1, "recruit_phrase_free": 1, "x_count": 1,
               "limited_pack_left": 1, "sn_connect_desc": 1, "boss_title": 1, "ribbon_chance": 1,
               "upgrade_probs": 4, "lvl": 1, "d": 1, "h": 1, "m": 1, "s": 1}


class Checker:
    def __init__(self, folder):
        self.folder = folder
        self.problems = []
        self.data = {}

    def fail(self, where, text):
        self.problems.append("%s: %s" % (where, text))

    # ------------------------------------------------------------ files
    def load(self):
        group = os.path.join(self.folder, "grp_0")
        if not os.path.isdir(group):
            self.fail(group, "missing folder")
            return False
        for entry in sorted(os.listdir(group)):
            path = os.path.join(group, entry)
            if not entry.endswith(".json"):
                self.fail(path, "unexpected file (every data file is NAME.json)")
                continue
            raw = open(path, "rb").read()
            if raw.startswith(b"\xef\xbb\xbf"):
                self.fail(path, "starts with a byte-order mark")
            try:
                text = raw.decode("utf-8")
            except UnicodeDecodeError as e:
                self.fail(path, "not UTF-8: %s" % e)
                continue
            try:
                value = json.loads(text, object_pairs_hook=self.no_duplicates(path))
            except ValueError as e:
                self.fail(path, "not valid JSON: %s" % e)
                continue
            if not isinstance(value, dict):
                self.fail(path, "the file is not one JSON object")
                continue
            self.data[entry[:-5]] = value
        for name in TABLES + OTHER_FILES + ["files_crc"]:
            if name not in self.data:
                self.fail("grp_0/%s.json" % name, "missing")
        return all(name in self.data for name in TABLES + OTHER_FILES + ["files_crc"])

    def no_duplicates(self, path):
        def hook(pairs):
            seen = {}
            for k, v in pairs:
                if k in seen:
                    self.fail(path, "duplicate key %r" % k)
                seen[k] = v
            return seen
        return hook

    def check_versions(self):
        crc = self.data["files_crc"]
        files = set(self.data) - {"files_crc"}
        for name in sorted(files - set(crc)):
            self.fail("files_crc", "no version for %s" % name)
        for name in sorted(set(crc) - files):
            self.fail("files_crc", "version for a missing file %s" % name)
        for name, ver in crc.items():
            if not isinstance(ver, int) or isinstance(ver, bool) or ver < 1:
                self.fail("files_crc", "%s: version %r is not a positive whole number" % (name, ver))
        md = self.data["model_data"]
        if not isinstance(md.get("ver"), int) or not isinstance(md.get("time"), int):
            self.fail("model_data", "needs whole numbers under \"ver\" and \"time\"")
        elif crc.get("model_data") not in (None, md["ver"]):
            self.fail("files_crc", "model_data version %r differs from its \"ver\" %r" % (crc["model_data"],
                                                                                          md["ver"]))

    # ------------------------------------------------------------ table layout
    def check_layout(self):
        for name in TABLES + ["user_group"]:
            if name == "sett":
                continue
            table = self.data[name]
            keys = list(table)
            ids = []
            for k in keys:
                if not re.fullmatch(r"-?\d+", k):
                    self.fail(name, "member name %r is not a decimal id" % k)
                    continue
                ids.append(int(k))
                rec = table[k]
                if not isinstance(rec, dict):
                    self.fail(name, "record %s is not an object" % k)
                    continue
                own = rec.get("id")
                if name == "drops":
                    if own != k:
                        self.fail(name, "record %s: \"id\" should be the text %r" % (k, k))
                elif own != int(k):
                    self.fail(name, "record %s: \"id\" %r differs from its member name" % (k, own))
            if ids != sorted(ids):
                self.fail(name, "members are not in ascending id order")
            if not ids:
                self.fail(name, "empty table")
        for name in ["items", "units", "unit_types", "monsters", "skill_parameters", "upgrade_types",
                     "unit_upgrades", "artifacts", "hunt_pass", "recruit", "missions", "user_group"]:
            for k, rec in self.data[name].items():
                if not isinstance(rec.get("#id"), str) or not rec["#id"]:
                    self.fail(name, "record %s has no code \"#id\"" % k)
        for name in ["items", "units", "unit_types", "monsters", "skill_parameters", "upgrade_types", "artifacts"]:
            codes = [rec.get("#id") for rec in self.data[name].values()]
            for c in sorted({c for c in codes if codes.count(c) > 1}):
                self.fail(name, "code %r is used more than once" % c)

    # ------------------------------------------------------------ helpers
    def by_code(self, name):
        return {rec["#id"]: int(k) for k, rec in self.data[name].items() if "#id" in rec}

    def has(self, name, ident):
        return str(ident) in self.data[name]

    def item_count(self, where, value, optional=False):
        if value is None:
            if not optional:
                self.fail(where, "missing item count")
            return None
        if not isinstance(value, dict) or not isinstance(value.get("id"), int):
            self.fail(where, "not an item count {\"id\": item, \"cnt\": count}: %r" % (value,))
            return None
        if not self.has("items", value["id"]):
            self.fail(where, "item %r does not exist" % value["id"])
        cnt = value.get("cnt", 0)
        if not isinstance(cnt, int) or cnt <= 0:
            self.fail(where, "count %r is not a positive whole number" % cnt)
        if "alt" in value:
            self.item_count(where + ".alt", value["alt"])
        return value["id"]

    # ------------------------------------------------------------ tables
    def check_items(self):
        codes = self.by_code("items")
        for c in WELL_KNOWN_ITEMS:
            if c not in codes:
                self.fail("items", "well-known item %r is missing" % c)
        for k, rec in self.data["items"].items():
            where = "items %s" % k
            t = rec.get("type", "Common")
            if t not in ("Common", "unit", "avatar", "frame", "artifact"):
                self.fail(where, "unknown type %r" % t)
            if t == "unit" and not self.has("units", rec.get("unit", 0)):
                self.fail(where, "unit card names a missing unit %r" % rec.get("unit"))
            if t == "artifact" and not self.has("artifacts", rec.get("artifact", 0)):
                self.fail(where, "artifact card names a missing artifact %r" % rec.get("artifact"))
            if rec.get("drop") and not self.has("drops", rec["drop"]):
                self.fail(where, "names a missing drop table %r" % rec["drop"])
            if rec.get("time_item") and rec["time_item"] not in codes:
                self.fail(where, "time item %r does not exist" % rec["time_item"])
            formula = rec.get("formula")
            if formula:
                for name in re.findall(r"[A-Za-z_][A-Za-z0-9_]*", formula):
                    if name in ("tier", "n_tier", "n"):
                        continue
                    if name.startswith("item__"):
                        if name[6:] not in codes:
                            self.fail(where, "formula reads a missing item %r" % name[6:])
                    elif name.startswith("gps_"):
                        if name not in codes:
                            self.fail(where, "formula reads a missing item %r" % name)
                    else:
                        self.fail(where, "formula argument %r has no provider" % name)

    def check_units(self):
        types = self.data["unit_types"]
        type_codes = {rec["#id"]: int(k) for k, rec in types.items()}
        for r in RARITIES:
            if r not in type_codes:
                self.fail("unit_types", "type %r is missing" % r)
        for k, rec in types.items():
            if rec["#id"] in ("Common", "Rare", "Epic", "Legend", "Mythical") and "sell" in rec:
                sid = self.item_count("unit_types %s.sell" % k, rec["sell"])
                if sid is not None and self.data["items"][str(sid)]["#id"] not in ("wave_coin",
                                                                                   "wave_special_coin"):
                    self.fail("unit_types %s" % k, "the sell reward is paid only in wave or special coins")
        rows = self.data["summon"]
        covered = set()
        for k, rec in rows.items():
            if not self.has("unit_types", rec.get("type", 0)):
                self.fail("summon %s" % k, "names a missing unit type %r" % rec.get("type"))
            covered.add(rec.get("type"))
            if rec.get("init", 0) < 0:
                self.fail("summon %s" % k, "negative starting weight")
        max_summon = self.data["sett"].get("max_ingame_upgrade_level_4", 2147483647)
        for k, rec in rows.items():
            lowest = rec.get("init", 0) + rec.get("upgrade", 0) * (max_summon - 1)
            if lowest < 0:
                self.fail("summon %s" % k, "weight turns negative before the summon upgrade's last level")
        for r in ("Common", "Rare", "Epic", "Legend"):
            if type_codes.get(r) not in covered:
                self.fail("summon", "no row for %s" % r)

        units = self.data["units"]
        codes = self.by_code("units")
        rarity_of = {}
        for k, rec in units.items():
            where = "units %s" % k
            t = rec.get("type")
            if not self.has("unit_types", t or 0):
                self.fail(where, "names a missing unit type %r" % t)
                continue
            rarity_of[int(k)] = types[str(t)]["#id"]
            if rec.get("aspeed", 0) <= 0:
                self.fail(where, "attack speed \"aspeed\" must be above 0")
            if rec.get("r", 0) <= 0:
                self.fail(where, "attack range \"r\" must be above 0")
            if rec.get("attack_type") not in (1, 2):
                self.fail(where, "attack type must be 1 (melee) or 2 (ranged)")
            for cell in rec.get("recomended_pos", []):
                if not 1 <= cell <= CELLS_PER_SIDE:
                    self.fail(where, "recommended cell %r is not one of 1..%d" % (cell, CELLS_PER_SIDE))
            if "price" in rec:
                self.item_count(where + ".price", rec["price"])
            if rec.get("item") and not self.has("items", rec["item"]):
                self.fail(where, "unit item %r does not exist" % rec["item"])
            need = rec.get("need_units") or []
            for n in need:
                if not self.has("units", n):
                    self.fail(where, "recipe names a missing unit %r" % n)
            if need and rarity_of[int(k)] != "Mythical":
                self.fail(where, "only mythical units have a recipe")
        for r in RARITIES:
            count = sum(1 for v in rarity_of.values() if v == r)
            if count < 2:
                self.fail("units", "fewer than two %s units" % r)
        for m in WEAPON_MODELS:
            if "unit_%d" % m not in codes:
                self.fail("units", "no unit of weapon model %d (\"unit_%d\")" % (m, m))
        for m in ULTIMATE_MODELS:
            rec = units.get(str(codes.get("unit_%d" % m, -1)))
            if rec is not None and rec.get("sp", 0) <= 0:
                self.fail("units %d" % m, "a unit with an ultimate needs mana \"sp\" above 0")
        if "unit_58" in codes and "unit_68" not in codes:
            self.fail("units", "model 58 summons \"unit_68\", which is missing")
        for code, rarity in TUTORIAL_UNITS.items():
            if code not in codes:
                self.fail("units", "the tutorial battles need %r" % code)
            elif rarity_of.get(codes[code]) != rarity:
                self.fail("units", "the tutorial battles need %r to be %s" % (code, rarity))
        self.rarity_of = rarity_of

        costs = self.data["unit_level_cost"]
        priced = {}
        for k, rec in costs.items():
            where = "unit_level_cost %s" % k
            uid = rec.get("unit")
            if not self.has("units", uid or 0):
                self.fail(where, "names a missing unit %r" % uid)
                continue
            if uid in priced:
                self.fail(where, "unit %d already has a level-cost record (%s)" % (uid, priced[uid]))
            priced[uid] = k
            levels = rec.get("cost") or []
            if not levels:
                self.fail(where, "no prices")
            for i, price in enumerate(levels):
                ids = [self.item_count("%s level %d" % (where, i + 2), e) for e in price]
                names = [self.data["items"].get(str(x), {}).get("#id") for x in ids]
                if "Money1" not in names:
                    self.fail(where, "level %d has no coin part" % (i + 2))
                cards = [x for x, c in zip(ids, names) if c != "Money1"]
                if not cards:
                    self.fail(where, "level %d has no card part" % (i + 2))
                else:
                    card = self.data["items"].get(str(cards[0]), {})
                    if card.get("type") != "unit" or card.get("unit") != uid:
                        self.fail(where, "level %d: the card part is not the card of unit %d" % (i + 2, uid))
        for k in units:
            if int(k) not in priced:
                self.fail("units %s" % k, "no level costs, so no card: it can be neither collected nor summoned")
        for r in ("Common", "Rare", "Epic", "Legend"):
            if not any(rarity_of.get(u) == r for u in priced):
                self.fail("unit_level_cost", "no summonable %s unit" % r)
        mythic_recipes = [int(k) for k, rec in units.items() if rec.get("need_units")]
        summons = [codes.get(c) for c in THIRD_TUTORIAL_SUMMONS]
        if mythic_recipes:
            first = min(mythic_recipes)
            need = units[str(first)]["need_units"]
            if any(need.count(n) > summons.count(n) for n in set(need)):
                self.fail("units %d" % first, "the third tutorial's summons do not complete this recipe")

    def check_skills(self):
        pcodes = self.by_code("skill_parameters")
        for c in PARAM_CODES:
            if c not in pcodes:
                self.fail("skill_parameters", "code %r is missing" % c)
        for k, rec in self.data["skills"].items():
            where = "skills %s" % k
            if rec.get("skill_type") not in (1, 2, 3, 4):
                self.fail(where, "skill type must be 1..4")
            if rec.get("dt", 0) not in (0, 1, 2):
                self.fail(where, "damage type must be 0..2")
            if rec.get("skill_type") in (1, 3) and not 0 < rec.get("ch", 0) <= 100:
                self.fail(where, "chance \"ch\" must be within (0, 100]")
            for p in rec.get("param", []):
                if not self.has("skill_parameters", p.get("type", 0)):
                    self.fail(where, "parameter kind %r does not exist" % p.get("type"))
                if not isinstance(p.get("val"), (int, float)):
                    self.fail(where, "parameter without a numeric \"val\"")
        ucodes = self.by_code("upgrade_types")
        for c in UPGRADE_CODES:
            if c not in ucodes:
                self.fail("upgrade_types", "code %r is missing" % c)
        ucode_of = {v: c for c, v in ucodes.items()}
        tracks = {}
        for k, rec in self.data["unit_upgrades"].items():
            where = "unit_upgrades %s" % k
            uid = rec.get("unit")
            if not self.has("units", uid or 0):
                self.fail(where, "names a missing unit %r" % uid)
                continue
            if uid in tracks:
                self.fail(where, "unit %d already has a track" % uid)
            tracks[uid] = rec
            unlocked = set()
            for lvl in sorted(rec.get("upgrade", []), key=lambda e: e.get("level", 0)):
                kind = ucode_of.get(lvl.get("type"))
                if kind is None:
                    self.fail(where, "upgrade kind %r does not exist" % lvl.get("type"))
                    continue
                skill = lvl.get("skill")
                if kind in ("SkillUnlock", "SkillUpgrade"):
                    if not skill or not self.has("skills", skill.get("id", 0)):
                        self.fail(where, "%s level %r names a missing skill" % (kind, lvl.get("level")))
                        continue
                    if kind == "SkillUnlock":
                        unlocked.add(skill["id"])
                    else:
                        if skill["id"] not in unlocked:
                            self.fail(where, "level %r raises skill %d before it is unlocked" % (lvl.get("level"),
                                                                                                skill["id"]))
                        if not self.has("skill_parameters", skill.get("type", 0)):
                            self.fail(where, "level %r raises a missing parameter kind" % lvl.get("level"))
                elif skill:
                    self.fail(where, "a %s level carries a skill" % kind)
        for k in self.data["units"]:
            if int(k) not in tracks:
                self.fail("units %s" % k, "has no upgrade track")
        codes = self.by_code("units")
        for m in ULTIMATE_MODELS:
            track = tracks.get(codes.get("unit_%d" % m))
            if not track:
                continue
            ults = [lvl["skill"]["id"] for lvl in track["upgrade"] if ucode_of.get(lvl["type"]) == "SkillUnlock"
                    and self.data["skills"].get(str(lvl["skill"]["id"]), {}).get("skill_type") == 4]
            if not ults:
                self.fail("unit_upgrades", "unit_%d unlocks no ultimate (an Active skill)" % m)
        self.tracks = tracks
        self.ucode_of = ucode_of

    def check_monsters_and_waves(self):
        monsters = self.data["monsters"]
        for k, rec in monsters.items():
            where = "monsters %s" % k
            if rec.get("hp", 0) <= 0:
                self.fail(where, "hit points must be above 0")
            if rec.get("ms", 0) <= 0:
                self.fail(where, "speed must be above 0")
            if not rec.get("prefab"):
                self.fail(where, "no art name \"prefab\"")
            if "reward" in rec:
                self.item_count(where + ".reward", rec["reward"])
        waves = self.data["waves"]
        bosses = 0
        for i, (k, rec) in enumerate(waves.items()):
            where = "waves %s" % k
            mnstr, boss = rec.get("mnstr", 0), rec.get("boss", 0)
            if not mnstr and not boss:
                self.fail(where, "names neither a monster nor a boss")
            if mnstr and not self.has("monsters", mnstr):
                self.fail(where, "monster %r does not exist" % mnstr)
            if boss and not self.has("monsters", boss):
                self.fail(where, "boss %r does not exist" % boss)
            if mnstr and boss:
                self.fail(where, "a boss wave spawns its boss only; every monster of it would count as a boss")
            if boss:
                bosses += 1
                if not rec.get("bonus_card"):
                    self.fail(where, "a boss wave needs its boss reward choices \"bonus_card\"")
            for b in rec.get("bonus_card", []):
                if not self.has("unit_types", b.get("type", 0)):
                    self.fail(where, "boss reward names a missing unit type %r" % b.get("type"))
            if rec.get("cnt", 0) <= 0:
                self.fail(where, "spawn count must be above 0")
            if rec.get("delay", 0) <= 0:
                self.fail(where, "delay must be above 0")
            if rec.get("int", 0) < 0:
                self.fail(where, "negative spawn interval")
            for e in rec.get("monster_drop", []):
                iid = self.item_count(where + ".monster_drop", e)
                if iid is not None and self.data["items"][str(iid)]["#id"] not in ("wave_coin", "wave_special_coin"):
                    self.fail(where, "death drops pay only wave or special coins")
            if "road_reward" in rec:
                self.item_count(where + ".road_reward", rec["road_reward"])
            if i < 4 and rec.get("artifact"):
                self.fail(where, "the tutorial battles play the first four waves; keep the artifact wheel out")
        if len(waves) < 30:
            self.fail("waves", "fewer than 30 waves")
        if not bosses:
            self.fail("waves", "no boss wave")

    def check_drops(self):
        drops = self.data["drops"]
        graph = {}
        for k, rec in drops.items():
            where = "drops %s" % k
            refs, cnt, prc = rec.get("it", {}), rec.get("cnt", {}), rec.get("prc", {})
            if rec.get("condition") not in (0, 1):
                self.fail(where, "condition must be 0 (AND) or 1 (OR)")
            graph[k] = []
            for e, ref in refs.items():
                if e not in cnt or e not in prc:
                    self.fail(where, "entry %s has no count or no percent" % e)
                m = re.fullmatch(r"(items|drops):(\d+)", ref)
                if not m:
                    self.fail(where, "entry %s: %r names neither an item nor a table" % (e, ref))
                    continue
                if m.group(1) == "items":
                    if not self.has("items", m.group(2)):
                        self.fail(where, "entry %s: item %s does not exist" % (e, m.group(2)))
                    if not isinstance(cnt.get(e), int) or cnt[e] <= 0:
                        self.fail(where, "entry %s: an item entry needs a positive count" % e)
                else:
                    if not self.has("drops", m.group(2)):
                        self.fail(where, "entry %s: table %s does not exist" % (e, m.group(2)))
                    graph[k].append(m.group(2))
        state = {}

        def visit(node, path):
            if state.get(node) == 1:
                self.fail("drops", "nested tables form a cycle: %s" % " -> ".join(path + [node]))
                return
            if state.get(node) == 2:
                return
            state[node] = 1
            for nxt in graph.get(node, []):
                visit(nxt, path + [node])
            state[node] = 2

        for node in graph:
            visit(node, [])
        conds = {rec.get("condition") for rec in drops.values()}
        if conds != {0, 1}:
            self.fail("drops", "needs both AND and OR tables")
        if not any(graph.values()):
            self.fail("drops", "needs nested tables")

    def check_meta(self):
        bank = self.data["bank"]
        for k, rec in bank.items():
            if rec.get("soc_val", 0) <= 0:
                self.fail("bank %s" % k, "price \"soc_val\" must be above 0")
        levels = self.data["user_levels"]
        last = -1
        for k, rec in levels.items():
            iid = self.item_count("user_levels %s.need" % k, rec.get("need"))
            if iid is not None and self.data["items"][str(iid)]["#id"] != "Exp":
                self.fail("user_levels %s" % k, "the threshold is counted in \"Exp\"")
            need = (rec.get("need") or {}).get("cnt", 0)
            if need <= last:
                self.fail("user_levels %s" % k, "thresholds must grow from level to level")
            last = need
            for e in rec.get("reward", []):
                self.item_count("user_levels %s.reward" % k, e)
        arts = self.by_code("artifacts")
        for n in range(1, 32):
            if "artifact_%d" % n not in arts:
                self.fail("artifacts", "artifact_%d is missing" % n)
        for k, rec in self.data["artifacts"].items():
            levels = rec.get("cost") or []
            if not levels:
                self.fail("artifacts %s" % k, "no prices")
            for i, price in enumerate(levels):
                ids = [self.item_count("artifacts %s level %d" % (k, i + 2), e) for e in price]
                cards = [x for x in ids if x is not None and self.data["items"][str(x)]["#id"] != "Money1"]
                if not cards:
                    self.fail("artifacts %s" % k, "level %d has no card part" % (i + 2))
                elif self.data["items"][str(cards[0])].get("artifact") != int(k):
                    self.fail("artifacts %s" % k, "level %d: the card part is not this artifact's card" % (i + 2))
        kinds = set()
        for k, rec in self.data["missions"].items():
            where = "missions %s" % k
            code = rec.get("#id")
            kinds.add(code)
            if code not in MISSION_KINDS:
                self.fail(where, "unknown mission kind %r" % code)
            params = rec.get("params") or []
            need = 1 if code in ("1", "2", "3", "9", "16") else 2
            if len(params) < need:
                self.fail(where, "kind %s needs %d parameters" % (code, need))
            if code in ("1", "2", "3", "4", "10", "11", "13", "14", "15") and params and params[0] not in (0, 1, 2, 3):
                self.fail(where, "the first parameter must name a rarity 0..3")
            self.item_count(where + ".reward", rec.get("reward"))
        for kind in MISSION_KINDS:
            if kind not in kinds:
                self.fail("missions", "no mission of kind %s" % kind)
        for k, rec in self.data["hunt_pass"].items():
            iid = self.item_count("hunt_pass %s.need" % k, rec.get("need"))
            if iid is not None and self.data["items"][str(iid)]["#id"] != "hunt_pass_point":
                self.fail("hunt_pass %s" % k, "the need is counted in \"hunt_pass_point\"")
            self.item_count("hunt_pass %s.free_reward" % k, rec.get("free_reward"))
            self.item_count("hunt_pass %s.paid_reward" % k, rec.get("paid_reward"))
        for k, rec in self.data["recruit"].items():
            if rec.get("need_count", 0) <= 0:
                self.fail("recruit %s" % k, "\"need_count\" must be above 0")
        ids = [int(k) for k in self.data["recruit"]]
        if ids and ids != list(range(1, len(ids) + 1)):
            self.fail("recruit", "the recruit window looks records up by 1, 2, 3, ...: ids must run from 1")

    def check_sett(self):
        s = self.data["sett"]
        where = "sett"
        if s.get("monsters_max_count", 0) <= 0:
            self.fail(where, "\"monsters_max_count\" must be above 0")
        for key in ("speed_c", "speed_d", "speed_b"):
            if not s.get(key):
                self.fail(where, "%r must not be 0" % key)
        if s.get("speed_b", 0) <= 0:
            self.fail(where, "\"speed_b\" must be above 0 so that no slow can bring the divisor to 0")
        if not 0 < s.get("units_max_count", 20) <= CELLS_PER_SIDE:
            self.fail(where, "\"units_max_count\" must be within 1..%d (the cells of one side)" % CELLS_PER_SIDE)
        for key in ("summon_cost_base", "wave_coin_start_count", "crit_damage", "mana_restore", "move_units_time"):
            if s.get(key, 1) <= 0:
                self.fail(where, "%r must be above 0" % key)
        if not s.get("MonstersYellowCount", 70) < s.get("MonstersRedCount", 90) <= s.get("monsters_max_count", 0):
            self.fail(where, "expected MonstersYellowCount < MonstersRedCount <= monsters_max_count")
        codes = {rec["#id"]: int(k) for k, rec in self.data["items"].items()}
        battle = {codes.get("wave_coin"), codes.get("wave_special_coin")}
        for key in SETT_ITEM_COUNTS:
            iid = self.item_count("sett.%s" % key, s.get(key))
            if key in SETT_BATTLE_CURRENCY and iid is not None and iid not in battle:
                self.fail(where, "%r is paid in battle and must be wave or special coins" % key)
        if s.get("recruit_cost", {}).get("id") != codes.get("scroll"):
            self.fail(where, "\"recruit_cost\" is paid in scrolls")
        for e in s.get("start_user_items", []):
            self.item_count("sett.start_user_items", e)
        hunt = s.get("hunt_monsters") or []
        if not hunt:
            self.fail(where, "no hunt monsters")
        for e in hunt:
            if not self.has("monsters", e.get("id", 0)):
                self.fail(where, "hunt monster %r does not exist" % e.get("id"))
            elif "reward" not in self.data["monsters"][str(e["id"])]:
                self.fail(where, "hunt monster %r has no reward" % e["id"])
        for key in ("hunt_start_delay", "hunt_duration", "hunt_pause"):
            if s.get(key, 0) <= 0:
                self.fail(where, "%r must be above 0" % key)
        for key in ("summon_rare_prob", "summon_epic_prob", "summon_legend_prob"):
            if not 0 < s.get(key, 0) <= 100:
                self.fail(where, "%r must be a percentage above 0" % key)
        for key in ("boss_reward_chance_Epic", "boss_reward_chance_Legend"):
            if not 0 < s.get(key, 0) <= 1:
                self.fail(where, "%r is a fraction within (0, 1]" % key)
        for n in range(1, 5):
            if s.get("max_ingame_upgrade_level_%d" % n, 2147483647) < 2:
                self.fail(where, "max_ingame_upgrade_level_%d allows no purchase" % n)
        if "en" not in (s.get("delete_confirm_langs") or {}):
            self.fail(where, "\"delete_confirm_langs\" has no English word")

    def check_texts(self):
        en = self.data["lang_en"].get("lang")
        if not isinstance(en, dict):
            self.fail("lang_en", "no \"lang\" member")
            return
        need = set(UI_KEYS) | set(RARITIES) | {"ribbon_summon_" + r for r in RARITIES}
        for k in self.data["items"]:
            need |= {"item_" + k, "item_desc_" + k}
        for k in self.data["units"]:
            need |= {"unit_" + k, "unit_desc_" + k}
        for k in self.data["monsters"]:
            need |= {"monster_" + k, "monster_desc_" + k}
        for k in self.data["artifacts"]:
            need |= {"artifact_" + k, "artifact_desc_" + k, "artifact_desc2_" + k}
        for k in self.data["missions"]:
            need.add("mission_" + k)
        for k in self.data["skills"]:
            need |= {"skill_" + k, "skill_desc_" + k}
        for k, rec in self.data["bank"].items():
            for prefix in ("bank_", "bank_desc_"):
                key = prefix + rec["transl"] if rec.get("transl") else prefix + k
                need.add(key)
        used_kinds = set()
        raised = {}
        for track in self.tracks.values():
            for lvl in track.get("upgrade", []):
                kind = self.ucode_of.get(lvl.get("type"))
                used_kinds.add(kind)
                if kind == "SkillUpgrade" and lvl.get("skill"):
                    pkind = self.data["skill_parameters"].get(str(lvl["skill"].get("type")), {}).get("#id")
                    raised.setdefault(lvl["skill"]["id"], set()).add(pkind)
        for kind in used_kinds - {None, "SkillUpgrade"}:
            need.add(kind + "_upgrade_desc")
        for sid, kinds in raised.items():
            key = "SkillUpgrade_upgrade_desc_%d" % sid
            need.add(key)
            if len(kinds) > 1:
                self.fail("unit_upgrades", "skill %d is raised in more than one parameter, but its upgrade text "
                                           "(%s) can name only one place holder per level" % (sid, key))
            elif key in en and "{%s}" % next(iter(kinds)) not in en[key]:
                self.fail("lang_en", "%s lacks the place holder {%s}" % (key, next(iter(kinds))))
        for key in sorted(need - set(en)):
            self.fail("lang_en", "missing text %r" % key)
        for key, text in en.items():
            if not isinstance(text, str) or not text:
                self.fail("lang_en", "%r has no text" % key)
        for key, n in PARAM_COUNT.items():
            marks = set(re.findall(r"@(\d)", en.get(key, "")))
            if marks != {str(i) for i in range(1, n + 1)}:
                self.fail("lang_en", "%r should use the marks @1..@%d" % (key, n))
        pnames = {int(k): rec["#id"] for k, rec in self.data["skill_parameters"].items()}
        for k, rec in self.data["skills"].items():
            text = en.get("skill_desc_" + k, "")
            codes = {pnames.get(p.get("type")) for p in rec.get("param", [])} | {"Chance"}
            for holder in re.findall(r"\{([A-Za-z]+)\}", text):
                if holder not in codes:
                    self.fail("lang_en", "skill_desc_%s names {%s}, which the skill does not have" % (k, holder))
        for name in self.data:
            if name.startswith("lang_") and name != "lang_en":
                other = self.data[name].get("lang")
                if not isinstance(other, dict):
                    self.fail(name, "no \"lang\" member")
                    continue
                for key, text in other.items():
                    if key not in en:
                        self.fail(name, "%r is not an English key" % key)
                    elif set(re.findall(r"@\d", text)) != set(re.findall(r"@\d", en[key])):
                        self.fail(name, "%r uses other parameter marks than English" % key)

    def run(self):
        if not self.load():
            return
        self.check_versions()
        self.check_layout()
        self.check_items()
        self.check_units()
        self.check_skills()
        self.check_monsters_and_waves()
        self.check_drops()
        self.check_meta()
        self.check_sett()
        self.check_texts()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    checker = Checker(folder)
    checker.run()
    for p in checker.problems:
        print(p)
    if checker.problems:
        print("%d problem(s) found" % len(checker.problems))
        return 1
    records = sum(len(v) for k, v in checker.data.items() if k in TABLES and k != "sett")
    print("data set OK: %d files, %d records, %d English texts" % (
        len(checker.data), records, len(checker.data["lang_en"]["lang"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
