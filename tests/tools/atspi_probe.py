# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Reads the program over AT-SPI, as a screen reader does.
# Usage: atspi_probe.py wait SECONDS     exits 0 once the program is on the bus
#        atspi_probe.py focused          prints the focused object's role, name and value
#        atspi_probe.py tree EXPECT...   checks the tree; EXPECT is "row,column=value"
import sys
import time

import pyatspi

PROGRAM = "doorplate-settings"


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == PROGRAM:
            return app
    return None


def walk(node, found):
    found.append(node)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, found)


def value_of(box):
    # An editable combo box holds its text in its entry, as Orca reads it.
    for i in range(box.childCount):
        entry = box.getChildAtIndex(i)
        if entry.getRole() == pyatspi.ROLE_TEXT:
            text = entry.queryText()
            return text.getText(0, text.characterCount)
    return None


failures = 0


def check(ok, what):
    global failures
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok:
        failures += 1


def tree(expected):
    app = application()
    check(app is not None, "the program is on the accessibility bus")
    if app is None:
        return
    nodes = []
    walk(app, nodes)
    boxes = [n for n in nodes if n.getRole() == pyatspi.ROLE_COMBO_BOX]
    names = [b.name for b in boxes]
    check(len(boxes) == 272, "272 combo boxes (%d)" % len(boxes))
    check(len(set(names)) == 272, "272 different names (%d)" % len(set(names)))
    by_name = {}
    for n in nodes:
        by_name.setdefault(n.name, []).append(n)
    twins = [name for name in names if len(by_name[name]) != 1]
    check(not twins, "no other object has a box's name %s" % twins[:3])
    frames = [n for n in nodes if n.name == "设置"]
    check(len(frames) == 1 and frames[0].getRole() == pyatspi.ROLE_TABLE,
          "one object named 设置, the frame, a table (%s)" % [f.getRoleName() for f in frames])
    letters = [n for n in nodes if n.name in ("R", "G", "B")]
    check(not letters, "no object is a bare R, G or B (%d)" % len(letters))
    if not frames:
        return
    frame = frames[0]
    table = frame.queryTable()
    check(table.nRows == 17 and table.nColumns == 16,
          "the table has 17 rows and 16 columns (%d x %d)" % (table.nRows, table.nColumns))
    for item in expected:
        at, value = item.split("=")
        row, column = (int(x) for x in at.split(","))
        cell = table.getAccessibleAt(row, column)
        index = table.getIndexAt(row, column)
        header = table.getColumnHeader(column).name
        row_header = table.getRowHeader(row).name
        place = "%s %s" % (row_header, header)
        check(cell.name == place, "cell %d,%d is called %s (%s)" % (row, column, place, cell.name))
        check(value_of(cell) == value, "%s holds %s (%s)" % (place, value, value_of(cell)))
        check(table.getRowAtIndex(index) == row and table.getColumnAtIndex(index) == column,
              "%s: its index %d gives back its row and column" % (place, index))
        labels = [t.name for r in cell.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for t in (r.getTarget(i) for i in range(r.getNTargets()))]
        # Orca reads only the first labelled-by relation: none, and it reads the name.
        check(labels == [], "%s has no labels that would cut its name %s" % (place, labels))


def focused():
    # The innermost showing object with the focus; a box's edit field shares its box's focus.
    app = application()
    nodes = []
    walk(app, nodes)
    found = None
    for n in nodes:
        state = n.getState()
        if not (state.contains(pyatspi.STATE_FOCUSED) and state.contains(pyatspi.STATE_SHOWING)):
            continue
        if n.getRole() == pyatspi.ROLE_TEXT and n.parent.getRole() == pyatspi.ROLE_COMBO_BOX:
            continue
        # An entry of a list that has closed keeps its state.
        if n.getRole() == pyatspi.ROLE_LIST_ITEM and \
                not n.parent.getState().contains(pyatspi.STATE_SHOWING):
            continue
        found = n
    if found is not None:
        print("%s|%s|%s" % (found.getRoleName(), found.name, value_of(found)))


def main():
    if sys.argv[1] == "wait":
        deadline = time.time() + float(sys.argv[2])
        while time.time() < deadline:
            if application() is not None:
                return 0
            time.sleep(0.2)
        return 1
    if sys.argv[1] == "focused":
        focused()
        return 0
    tree(sys.argv[2:])
    return 1 if failures else 0


sys.exit(main())
