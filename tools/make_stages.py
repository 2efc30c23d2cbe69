#!/usr/bin/env python3
"""Writes the stage files and reference solutions of the generated stages.

Each stage is one row of STAGES below: its gap, deck height, water, supports, vehicle and
materials. From a row the script lays out the landscape (two banks framed by the stage's
camera row), the anchors, the grid and snap area, the finish and fall volumes, and a
reference bridge drawn by the truss designer (a deck with a Pratt truss below or above it,
cable hangers where the stage offers cables).

With --tune it then measures the reference in the real game (`trusswork --headless ... --run
--beams`) and sets each material's break force so that the reference's most loaded joint of
that material carries TARGET_LOAD of it, and the star limits and budget from the
reference's cost. Run it from the repository root:

    tools/make_stages.py --binary build/trusswork --tune        # writes data/stages, data/solutions
    tools/make_stages.py --binary build/trusswork --tune 2C 2D  # only these stages
    tools/make_stages.py --summary                              # the table of maps
"""

import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The stage camera table's building-view y and zoom per stage (map, letter index): the
# camera stands at x = -3, so every gap is centred there, and its zoom says how much of the
# plane the player sees.
CAMERA_ZOOM = {
    1: [-17, -17, -17, -17, -17, -17, -19, -19],
    2: [-20, -20, -20, -21, -21, -21, -21, -22],
    3: [-22, -23, -22, -22, -23, -23, -23, -23],
    4: [-23, -25, -26, -25, -28, -28, -26, -30],
}
for _m, _z in {5: -28, 6: -35, 7: -35, 8: -35, 9: -35, 10: -40, 11: -40, 12: -40, 13: -40, 14: -45, 15: -48,
               16: -48}.items():
    CAMERA_ZOOM[_m] = [_z] * 8
CAMERA_CAM2_Y = {
    1: [0, 0, 0, -1, 1, 0, -1, 2],
    2: [1, 1, -1, 0, 0, 1, 0, 0],
    3: [1, 1, -2, -1, 3, 3, 2.5, -1],
    4: [1, -1, 1, -1, 0, 1, 2, -0.25],
}

CENTRE_X = -3          # m, the camera's x in every row
BANK_LENGTH = 17       # m of bank on each side of the gap
BANK_BOTTOM = -12      # m, the banks' lower edge (below any deck)
PACK_NAME = "maps-9-16"
PACK_SOURCE = "pack-src/" + PACK_NAME  # under the data folder: the files of the maps 9–16 pack
TARGET_LOAD = 0.72     # the reference's peak joint load over the break force
FLOOR_FORCE = 6000     # N, the least break force of a material the reference leaves unused

def letter_index(code):
    return ord(code[-1]) - ord("A")


def map_of(code):
    return int(code[:-1])


# Per stage: gap (m, even), deck y, water y, design ("under": a truss below the deck resting
# on lower anchors `depth` below it; "through": a truss `rise` above the deck), vehicle and
# its mass (kg), materials offered, the chord and web materials of the reference, how far the
# banks' far parts fall away (m), whether a ship passes under the deck (it sails at once: the
# deck must clear its lane), and a name.
def row(code, name, gap, deck, water, design, vehicle, mass, chord="steel1", web="steel1", depth=2, rise=2,
        steel2=False, cable=False, slope=0.0, ship=False):
    # Budgets leave less room above three stars as the maps go on.
    headroom = 1.5 - 0.025 * (map_of(code) - 1)
    return dict(code=code, name=name, gap=gap, deck=deck, water=water, design=design, vehicle=vehicle, mass=mass,
                chord=chord, web=web, depth=depth, rise=rise, steel2=steel2, cable=cable, slope=slope, ship=ship,
                headroom=headroom)


STAGES = [
    # Map 1 teaches: A–D are the hand-made first stages (the tutorial, steel 2, the trailer, cables).
    row("1E", "Higher ground", 8, 1, -4, "under", "car", 1000, slope=1.5),
    row("1F", "Truss on top", 8, 0, -5, "through", "car", 1000),
    row("1G", "Deep anchors", 8, -1, -6, "under", "car", 1200, depth=3),
    row("1H", "Steel for a truck", 8, 2, -3, "through", "truck", 2000, chord="steel2", steel2=True),
    # Map 2: ten metres, the truck becomes common.
    row("2A", "Ten metres", 10, 1, -4, "under", "car", 1000),
    row("2B", "Ten metres on top", 10, 1, -3, "through", "car", 1000, slope=2),
    row("2C", "Low banks", 10, -1, -6, "under", "car", 1200, depth=3),
    row("2D", "First truck", 10, 0, -5, "under", "truck", 2000, chord="steel2", steel2=True),
    row("2E", "Truck on top", 10, 0, -4, "through", "truck", 2000, chord="steel2", steel2=True, slope=1.5),
    row("2F", "Hanging deck", 10, 1, -5, "through", "car", 1000, web="cable", cable=True),
    row("2G", "Tall truss", 10, 0, -6, "through", "truck", 2200, rise=3, chord="steel2", steel2=True),
    row("2H", "Heavy load", 10, 0, -5, "under", "truck", 2500, depth=3, chord="steel2", steel2=True),
    # Map 3: twelve metres, the truck with trailer.
    row("3A", "Twelve metres", 12, 1, -4, "under", "car", 1200),
    row("3B", "Over the rise", 12, 1, -4, "through", "car", 1200, slope=2),
    row("3C", "Down in the valley", 12, -2, -7, "under", "truck", 2000, chord="steel2", steel2=True),
    row("3D", "Trailer", 12, -1, -6, "under", "headtruck", 2000, chord="steel2", steel2=True, depth=3),
    row("3E", "High road", 12, 3, -2, "through", "truck", 2200, chord="steel2", steel2=True),
    row("3F", "High cables", 12, 3, -3, "through", "car", 1200, web="cable", cable=True, slope=1.5),
    row("3G", "Trailer on top", 12, 2, -3, "through", "headtruck", 2200, rise=3, chord="steel2", steel2=True),
    row("3H", "Long haul", 12, -1, -7, "under", "truck", 2500, depth=3, chord="steel2", steel2=True, slope=2),
    # Map 4: ships (A with a drawbridge and B under a truss are hand-made), up to 14 m.
    row("4C", "Ship below", 12, 1, -5, "through", "car", 1500, ship=True),
    row("4D", "Fourteen metres", 14, -1, -6, "under", "truck", 2500, chord="steel2", steel2=True),
    row("4E", "Ship and truck", 14, 0, -5, "through", "truck", 2500, chord="steel2", steel2=True, ship=True),
    row("4F", "Cables over the river", 14, 1, -5, "through", "car", 1500, web="cable", cable=True),
    row("4G", "High trailer", 12, 2, -4, "through", "headtruck", 2500, chord="steel2", steel2=True, rise=3),
    row("4H", "Deep river", 14, 0, -7, "under", "headtruck", 2500, depth=3, chord="steel2", steel2=True, slope=1.5),
    # Map 5: sixteen metres.
    row("5A", "Sixteen metres", 16, 0, -5, "under", "car", 1500),
    row("5B", "Long truss on top", 16, 0, -4, "through", "car", 1500, rise=3),
    row("5C", "Long truck", 16, -1, -6, "under", "truck", 3000, chord="steel2", steel2=True, depth=3),
    row("5D", "Ship lane", 14, 1, -4, "through", "truck", 3000, chord="steel2", steel2=True, ship=True),
    row("5E", "Long cables", 16, 1, -4, "through", "car", 1500, web="cable", cable=True, slope=2),
    row("5F", "Long trailer", 14, -1, -7, "under", "headtruck", 3000, chord="steel2", steel2=True, depth=3, slope=1.5),
    row("5G", "Low deck", 16, -2, -7, "under", "truck", 3000, chord="steel2", steel2=True),
    row("5H", "High deck", 16, 2, -3, "through", "headtruck", 3000, chord="steel2", steel2=True, rise=3),
    # Map 6: eighteen metres.
    row("6A", "Eighteen metres", 18, 0, -5, "under", "car", 2000, depth=3),
    row("6B", "Wide water", 18, 0, -4, "through", "truck", 3000, chord="steel2", steel2=True, rise=3),
    row("6C", "Ship under steel", 16, 1, -5, "through", "truck", 3000, chord="steel2", steel2=True, ship=True, rise=3),
    row("6D", "Cable road", 18, 1, -5, "through", "truck", 3000, chord="steel2", steel2=True, web="cable", cable=True),
    row("6E", "Heavy trailer", 18, -1, -6, "under", "headtruck", 3500, chord="steel2", steel2=True, depth=3),
    row("6F", "Rock slopes", 18, 0, -6, "under", "truck", 3500, chord="steel2", steel2=True, depth=3, slope=2),
    row("6G", "High crossing", 18, 2, -4, "through", "headtruck", 3500, chord="steel2", steel2=True, rise=3),
    row("6H", "Ship and trailer", 16, 0, -6, "through", "headtruck", 3500, chord="steel2", steel2=True, rise=3, ship=True),
    # Map 7: twenty metres.
    row("7A", "Twenty metres", 20, 0, -5, "under", "car", 2000, depth=3),
    row("7B", "Twenty on top", 20, 0, -4, "through", "car", 2000, rise=3),
    row("7C", "Long ship lane", 18, 1, -4, "through", "truck", 3500, chord="steel2", steel2=True, rise=3, ship=True),
    row("7D", "Twenty for a truck", 20, -1, -7, "under", "truck", 3500, chord="steel2", steel2=True, depth=3),
    row("7E", "Cables far", 20, 1, -5, "through", "truck", 3500, chord="steel2", steel2=True, web="cable", cable=True),
    row("7F", "Trailer far", 20, 0, -6, "through", "headtruck", 4000, chord="steel2", steel2=True, rise=3, slope=2),
    row("7G", "Low and long", 20, -2, -8, "under", "headtruck", 4000, chord="steel2", steel2=True, depth=3),
    row("7H", "High and long", 20, 2, -3, "through", "truck", 4000, chord="steel2", steel2=True, rise=3),
    # Map 8: the widest gaps of the river maps, the heaviest loads.
    row("8A", "Wide river", 20, 1, -4, "under", "truck", 4000, chord="steel2", steel2=True, depth=3),
    row("8B", "Wide ship lane", 20, 1, -6, "through", "truck", 4000, chord="steel2", steel2=True, rise=3, ship=True),
    row("8C", "Wide cables", 20, 0, -5, "through", "headtruck", 4000, chord="steel2", steel2=True, web="cable", cable=True),
    row("8D", "Deep and wide", 20, -1, -8, "under", "headtruck", 4500, chord="steel2", steel2=True, depth=3, slope=2),
    row("8E", "Heavy on top", 20, 0, -4, "through", "headtruck", 4500, chord="steel2", steel2=True, rise=3, slope=1.5),
    row("8F", "Low road", 18, -2, -8, "under", "truck", 4500, chord="steel2", steel2=True, depth=3),
    row("8G", "High road far", 18, 3, -3, "through", "headtruck", 4500, chord="steel2", steel2=True, rise=3),
    row("8H", "The long haul", 20, 0, -7, "under", "headtruck", 5000, chord="steel2", steel2=True, depth=3, slope=1),
]

# Maps 9–16 (the content pack) follow one pattern of eight stages, on wider gaps and heavier
# loads map by map: (design, vehicle, truss depth or rise, deck offset, water, slope, ship, cables).
LATER_PATTERN = [
    ("under", "truck", 3, 0, -6, 0, False, False, "crossing"),
    ("through", "truck", 3, 1, -4, 0, False, False, "steel roof"),
    ("under", "headtruck", 3, -1, -7, 2, False, False, "trailer"),
    ("through", "truck", 3, 1, -5, 0, True, False, "ship channel"),
    ("through", "truck", 2, 0, -5, 1.5, False, True, "cables"),
    ("under", "headtruck", 2, -2, -7, 0, False, False, "low road"),
    ("through", "headtruck", 3, 2, -3, 0, False, False, "high road"),
    ("under", "truck", 3, 1, -5, 1, False, False, "rocks"),
]
LATER_MAPS = {  # map: (place, wide gap, narrow gap, deck shift, vehicle mass)
    9: ("Marsh", 20, 18, 0, 4500), 10: ("Canyon", 22, 20, 0, 5000), 11: ("Delta", 22, 24, 1, 5000),
    12: ("Fjord", 24, 22, -1, 5500), 13: ("Gorge", 24, 22, 0, 5500), 14: ("Estuary", 26, 24, -1, 6000),
    15: ("Lagoon", 28, 26, 0, 6000), 16: ("Cascade", 28, 24, 1, 6500),
}
for _m, (_place, _wide, _narrow, _shift, _mass) in LATER_MAPS.items():
    for _k, (_design, _vehicle, _size, _deck, _water, _slope, _ship, _cable, _what) in enumerate(LATER_PATTERN):
        STAGES.append(row("%d%s" % (_m, "ABCDEFGH"[_k]), "%s %s" % (_place, _what), _wide if _k % 2 == 0 else _narrow,
                          _deck + _shift, _water + _shift - (_m % 2) - (_m >= 13), _design, _vehicle,
                          _mass if _vehicle == "truck" else 4000, chord="steel2",
                          web="cable" if _cable else "steel1", depth=_size, rise=_size, steel2=True, cable=_cable,
                          slope=_slope + 0.25 * (_m - 9), ship=_ship))
PACK_FIRST_MAP = 9  # stages of this map on are written into the pack's source folder


def check_framing(s):
    """The gap must fit the camera row's view, and the deck sit near its building view."""
    m, k = map_of(s["code"]), letter_index(s["code"])
    zoom = CAMERA_ZOOM[m][k]
    if s["gap"] > 0.6 * -zoom:
        sys.exit("%s: a %d m gap is too wide for the zoom %g" % (s["code"], s["gap"], zoom))
    if m in CAMERA_CAM2_Y and abs(s["deck"] - CAMERA_CAM2_Y[m][k]) > 2:
        sys.exit("%s: the deck at %g is far from the building view at %g" % (s["code"], s["deck"], CAMERA_CAM2_Y[m][k]))


class Design:
    """A stage row made concrete: where the banks end, the anchors, the reference bridge."""

    def __init__(self, s):
        self.s = s
        half = s["gap"] // 2
        self.xl = CENTRE_X - half
        self.xr = CENTRE_X + half
        self.y = s["deck"]
        self.low = self.y - s["depth"] if s["design"] == "under" else None
        self.top = self.y + s["rise"] if s["design"] == "through" else self.y + 3

    def anchors(self):
        points = [(self.xl, self.y), (self.xr, self.y)]
        if self.low is not None:
            points += [(self.xl, self.low), (self.xr, self.low)]
        return [{"name": "AnchorPoints" + ("" if i == 0 else " (%d)" % i), "position": list(p)}
                for i, p in enumerate(points)]

    def bank(self, side):
        """The bank on `side` (-1 left, 1 right) as an outline. Its far part may fall away by
        `slope` m: the outline stays convex, as the terrain's mesh and collider need, and the
        flat 14 m by the gap hold the vehicle (and its trailer)'s start and the finish."""
        edge = self.xl if side < 0 else self.xr
        far = edge + side * BANK_LENGTH
        slope = self.s["slope"]
        outline = [(far, BANK_BOTTOM), (edge, BANK_BOTTOM), (edge, self.y)]
        if slope > 0:
            outline += [(edge + side * 14, self.y), (far, self.y - slope)]
        else:
            outline += [(far, self.y)]
        return [list(p) for p in outline]

    # ----- the reference bridge -----

    def deck_xs(self):
        return list(range(self.xl, self.xr + 1, 2))

    def strokes(self):
        s = self.s
        xs = self.deck_xs()
        out = []
        for a, b in zip(xs, xs[1:]):
            out.append(("road", (a, self.y), (b, self.y)))
        inner = xs[1:-1]
        mid = (self.xl + self.xr) / 2
        if s["design"] == "under":
            lo = self.low
            # Bottom chord from anchor to anchor, verticals, and diagonals falling toward the middle.
            bottom = [self.xl] + inner + [self.xr]
            for a, b in zip(bottom, bottom[1:]):
                out.append((s["chord"], (a, lo), (b, lo)))
            for x in inner:
                out.append((s["web"], (x, self.y), (x, lo)))
            for a, b in zip(xs, xs[1:]):
                if b <= mid:
                    out.append((s["web"], (a, self.y), (b, lo)))
                elif a >= mid:
                    out.append((s["web"], (b, self.y), (a, lo)))
                else:
                    # The middle panel of an odd count takes one diagonal: a second one
                    # crossing it would be drawn from a node the first already holds.
                    out.append((s["web"], (a, self.y), (b, lo)))
        else:
            hi = self.y + s["rise"]
            # End posts from the deck anchors, a top chord, verticals, and diagonals that hang
            # the deck from the top chord toward the middle (in tension: cables can take them).
            top = inner
            out.append((s["chord"], (self.xl, self.y), (top[0], hi)))
            out.append((s["chord"], (self.xr, self.y), (top[-1], hi)))
            for a, b in zip(top, top[1:]):
                out.append((s["chord"], (a, hi), (b, hi)))
            post = "steel1" if s["web"] == "cable" else s["web"]
            for x in top:
                out.append((post, (x, self.y), (x, hi)))
            for i, (a, b) in enumerate(zip(top, top[1:])):
                # On long spans cables hang only the end panels, where the load never turns
                # them into struts; steel takes the panels toward the middle.
                web = s["web"] if s["gap"] <= 12 or i in (0, len(top) - 2) else post
                if b <= mid:
                    out.append((web, (a, hi), (b, self.y)))
                elif a >= mid:
                    out.append((web, (b, hi), (a, self.y)))
                else:
                    out.append((post, (a, hi), (b, self.y)))
        return out

    def lowest(self):
        return self.low if self.low is not None else self.y

    def grid(self):
        width = max(abs(self.xl), abs(self.xr)) + 1
        height = int(math.ceil(max(abs(self.lowest()) + 1, abs(self.top) + 1)))
        return {"width": width, "height": height}


def vehicle_lift(kind):
    return 0.6 if kind == "car" else 0.8


def stage_json(s, tuning):
    d = Design(s)
    m = map_of(s["code"])
    lowest = d.lowest()
    flags = {"NumberMap": m, "Hint": True, "Color": True, "AllowSnap": True}
    if s["steel2"]:
        flags["Beam2Map"] = True
    if s["cable"]:
        flags["CableMap"] = True
    return {
        "code": s["code"],
        "name": s["name"],
        "landscape": {"banks": [d.bank(-1), d.bank(1)], "water": s["water"]},
        "anchors": d.anchors(),
        "grid": d.grid(),
        "snapAreas": [{"min": [d.xl - 0.4, lowest - 0.4], "max": [d.xr + 0.4, d.top + 0.4]}],
        "finish": {"min": [d.xr + 5, d.y], "max": [d.xr + 9, d.y + 4]},
        "fall": {"min": [d.xl - BANK_LENGTH - 6, BANK_BOTTOM - 8], "max": [d.xr + BANK_LENGTH + 6, s["water"] + 1]},
        "vehicles": [{"kind": s["vehicle"], "position": [d.xl - 7, d.y + vehicle_lift(s["vehicle"])]}],
        **({"shipLane": {"min": [CENTRE_X - 1.6, s["water"]], "max": [CENTRE_X + 1.6, d.y - 1.2], "SpeedShip": 4,
                         "NonHydroMap": True}} if s["ship"] else {}),
        "tuning": tuning,
        "flags": flags,
    }


def solution_json(s):
    beams = [{"kind": k, "from": list(a), "to": list(b)} for k, a, b in Design(s).strokes()]
    return {"stage": s["code"], "beams": beams}


def start_tuning(s):
    big = 1e6
    return {"AutoScore": False, "MaxScore": 1e6, "Star1": 1e6, "Star2": 1e6, "MaxPowerRoad": big,
            "MaxPowerBeam1": big, "MaxPowerBeam2": big, "MaxPowerCable": big, "MaxPowerHydro": 30000,
            "RevMaxPowerHydro": 30000, "EDIT_MultiplierBeam": 1, "MassPoint_OnJointBeams": 5, "Mass_SnapPoints": 5,
            "MassVehicle": s["mass"]}


FORCE_KEY = {"road": "MaxPowerRoad", "steel1": "MaxPowerBeam1", "steel2": "MaxPowerBeam2", "cable": "MaxPowerCable"}


def write_json(path, data):
    with open(path, "w") as f:
        text = json.dumps(data, indent=2)
        f.write(text + "\n")


def measure(binary, data_dir, code, solution_path):
    store = tempfile.mkdtemp(prefix="tw-tune-")
    env = dict(os.environ, TRUSSWORK_DATA=data_dir)
    out = subprocess.run([binary, "--headless", "--stage", code, "--solution", solution_path, "--run", "--beams",
                          "--data-dir", store], capture_output=True, text=True, env=env, timeout=120)
    lines = [json.loads(l) for l in out.stdout.splitlines() if l.startswith("{")]
    if out.returncode != 0:
        sys.exit("%s: the run failed: %s" % (code, out.stderr.strip()))
    return lines


def round_up(value, step):
    return int(math.ceil(value / step) * step)


def tune(binary, data_dir, s, rounds):
    """Sets break forces from measured peaks, then the star limits from the cost."""
    tuning = start_tuning(s)
    folder = stage_folder(data_dir, s)
    stage_path = os.path.join(folder, "stages", s["code"] + ".json")
    solution_path = os.path.join(folder, "solutions", s["code"] + ".json")
    os.makedirs(os.path.dirname(stage_path), exist_ok=True)
    os.makedirs(os.path.dirname(solution_path), exist_ok=True)
    write_json(solution_path, solution_json(s))
    for _ in range(rounds):
        write_json(stage_path, stage_json(s, tuning))
        lines = measure(binary, folder, s["code"], solution_path)
        build = next(l for l in lines if l.get("phase") == "build")
        peaks = {}
        for l in lines:
            if l.get("phase") == "beam" and l["kind"] in FORCE_KEY:
                key = FORCE_KEY[l["kind"]]
                peaks[key] = max(peaks.get(key, 0), l["max_load"] * tuning[key])
        for key in FORCE_KEY.values():
            force = peaks.get(key, 0) / TARGET_LOAD
            tuning[key] = round_up(max(force, FLOOR_FORCE), 500)
    cost = build["cost"]
    for _ in range(6):
        set_star_limits(s, tuning, cost)
        write_json(stage_path, stage_json(s, tuning))
        lines = measure(binary, folder, s["code"], solution_path)
        run = next(l for l in lines if l.get("phase") == "run")
        if run.get("result") == "finish" and run["max_load"] < 0.9:
            break
        # Softer joints share the load differently from the stiff ones measured first:
        # give every material some more until the reference holds with room to spare.
        for key in FORCE_KEY.values():
            tuning[key] = round_up(tuning[key] * 1.15, 500)
    print("%s cost %.0f max_load %.3f result %s stars %s" % (s["code"], cost, run["max_load"], run.get("result"),
                                                             run.get("finish_stars")))


def set_star_limits(s, tuning, cost):
    """Three stars take a bridge within 4 % of the reference's cost; red means a breaking joint."""
    star2 = round_up(cost * 1.04, 50)
    tuning["Star2"] = star2
    tuning["Star1"] = round_up(star2 * 1.12, 50)
    tuning["MaxScore"] = round_up(star2 * s["headroom"], 100)
    tuning["ColorMultiSteel1"] = round(1000 / tuning["MaxPowerBeam1"], 4)
    tuning["ColorMultiSteel2"] = round(1000 / tuning["MaxPowerBeam2"], 4)
    tuning["ColorMultiCable"] = round(100 / tuning["MaxPowerCable"], 4)


def stage_folder(data_dir, s):
    return data_dir if map_of(s["code"]) < PACK_FIRST_MAP else os.path.join(data_dir, PACK_SOURCE)


def relayout(data_dir, s):
    """Rewrites a stage from its row with the tuning its file holds (run the check after)."""
    folder = stage_folder(data_dir, s)
    stage_path = os.path.join(folder, "stages", s["code"] + ".json")
    with open(stage_path) as f:
        tuning = json.load(f)["tuning"]
    write_json(stage_path, stage_json(s, tuning))
    write_json(os.path.join(folder, "solutions", s["code"] + ".json"), solution_json(s))


def print_summary(data_dir):
    """The curve of the game as a Markdown table: gaps, budgets, vehicles and materials by map."""
    by_map = {}
    folders = [os.path.join(data_dir, "stages"), os.path.join(data_dir, PACK_SOURCE, "stages")]
    for path in sorted(os.path.join(d, n) for d in folders if os.path.isdir(d) for n in os.listdir(d)):
        with open(path) as f:
            d = json.load(f)
        anchors = [a["position"][0] for a in d["anchors"]]
        t, flags = d["tuning"], d["flags"]
        budget = 1.45 * t["InputScore"] if t.get("AutoScore") else t["MaxScore"]
        materials = {"road", "steel"} | ({"steel 2"} if flags.get("Beam2Map") else set()) | \
            ({"cable"} if flags.get("CableMap") else set()) | ({"rams"} if flags.get("HydraulicMap") else set())
        by_map.setdefault(flags["NumberMap"], []).append(
            (max(anchors) - min(anchors), budget, d["vehicles"][0]["kind"], t["MassVehicle"], materials, "shipLane" in d))
    print("| Map | Stages | Gaps (m) | Budgets | Vehicles | Masses (kg) | Materials offered | Ship stages |")
    print("|---|---|---|---|---|---|---|---|")
    order = ["road", "steel", "steel 2", "cable", "rams"]
    for m, rows in sorted(by_map.items()):
        gaps = ", ".join(str(int(g)) for g in sorted({r[0] for r in rows}))
        budgets, masses = [r[1] for r in rows], [r[3] for r in rows]
        offered = set().union(*(r[4] for r in rows))
        print("| %d | %d | %s | %d–%d | %s | %d–%d | %s | %d |" % (
            m, len(rows), gaps, min(budgets), max(budgets), ", ".join(sorted({r[2] for r in rows})), min(masses),
            max(masses), ", ".join(o for o in order if o in offered), sum(r[5] for r in rows)))


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", default=os.path.join(ROOT, "build", "trusswork"))
    p.add_argument("--tune", action="store_true", help="measure and set break forces and star limits")
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--data", default=os.path.join(ROOT, "data"), help="the data folder to write into")
    p.add_argument("--summary", action="store_true", help="print the materials and vehicles per map")
    p.add_argument("--relayout", action="store_true",
                   help="rewrite landscapes and references from the table, keeping each file's tuning")
    p.add_argument("codes", nargs="*")
    a = p.parse_args()
    if a.summary:
        print_summary(a.data)
        return
    rows = [s for s in STAGES if not a.codes or s["code"] in a.codes]
    seen = {}
    for s in STAGES:
        check_framing(s)
        key = (s["gap"], s["deck"], s["water"], s["design"], s["depth"], s["rise"], s["slope"])
        if key in seen:
            sys.exit("%s has the landscape of %s" % (s["code"], seen[key]))
        seen[key] = s["code"]
    if a.relayout:
        for s in rows:
            relayout(a.data, s)
    elif a.tune:
        for s in rows:
            tune(a.binary, a.data, s, a.rounds)
    else:
        sys.exit("give --tune (measure and write) or --relayout (write, keeping the measured tuning)")
    if any(map_of(s["code"]) >= PACK_FIRST_MAP for s in rows):
        make_pack(a.binary, a.data)


def make_pack(binary, data_dir):
    """Packs the maps 9–16 sources and authors the pack's digest beside its address."""
    out = os.path.join(data_dir, "packs", PACK_NAME + ".twpack")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    made = subprocess.run([binary, "--make-pack", os.path.join(data_dir, PACK_SOURCE), out], capture_output=True,
                          text=True, check=True)
    digest = made.stdout.strip()
    write_json(os.path.join(data_dir, "packs.json"),
               {"packs": [{"name": PACK_NAME, "url": "file:packs/%s.twpack" % PACK_NAME, "sha256": digest}]})
    print("pack %s: %s" % (out, digest))


if __name__ == "__main__":
    main()
