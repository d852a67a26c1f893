#!/usr/bin/env python3
"""Finds controls of Orvendal's main window in a picture of it (binary PPM), for the screenshot scripts.

find-board.py picture.ppm            prints the board's top left corner: "x y" (the black 665 x 487 area)
find-board.py --inputs picture.ppm bx by
                                     prints the centres of the two text boxes beside the board
                                     (eccentricity, then angle), one number a line: ex, ey, rx, ry
"""
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            while data[pos:pos + 1] not in (b"\n", b""):
                pos += 1
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    if fields[0] != b"P6" or int(fields[3]) > 255:
        raise SystemExit("expected an 8-bit binary PPM")
    return int(fields[1]), int(fields[2]), data[pos:]


def pixel(img, x, y):
    w, _, px = img
    i = 3 * (y * w + x)
    return px[i], px[i + 1], px[i + 2]


def board_origin(img):
    w, h, _ = img
    for y in range(h - 487):
        run = 0
        for x in range(w):
            run = run + 1 if pixel(img, x, y) == (0, 0, 0) else 0
            if run >= 600:
                x0 = x - run + 1
                if all(pixel(img, x0, y + d) == (0, 0, 0) for d in range(0, 480, 40)):
                    return x0, y
    raise SystemExit("the board was not found")


def input_boxes(img, bx, by):
    w, h, _ = img
    rows = []
    for y in range(by, min(h, by + 487)):
        run, best = 0, None
        for x in range(bx + 665, w):
            run = run + 1 if pixel(img, x, y) == (255, 255, 255) else 0
            if run >= 60:
                best = (x - run + 1, x)
        if best:
            rows.append((y, best))
    # Runs of rows one below the other make one box.
    boxes, current = [], []
    for y, span in rows:
        if current and y != current[-1][0] + 1:
            boxes.append(current)
            current = []
        current.append((y, span))
    if current:
        boxes.append(current)
    boxes = [b for b in boxes if len(b) >= 8]
    if len(boxes) < 2:
        raise SystemExit("the load inputs were not found")
    out = []
    for b in boxes[-2:]:
        ys = [y for y, _ in b]
        x0, x1 = b[len(b) // 2][1]
        out += [(x0 + x1) // 2, (min(ys) + max(ys)) // 2]
    return out


if __name__ == "__main__":
    if sys.argv[1] == "--inputs":
        img = read_ppm(sys.argv[2])
        for v in input_boxes(img, int(sys.argv[3]), int(sys.argv[4])):
            print(v)
    else:
        print(*board_origin(read_ppm(sys.argv[1])))
