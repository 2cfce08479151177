"""Checks the picture of kvhost's 3D sample (800x600, rendered with OpenGL):
the pyramid's faces lit in two shades, the tool path and the helix drawn."""
import sys

from PIL import Image

picture = Image.open(sys.argv[1]).convert("RGB")
assert picture.size == (800, 600), picture.size


def red(p):
    return p[0] > 120 and p[1] < 60 and p[2] < 60


def count_red(x0, y0, x1, y1):
    return sum(red(picture.getpixel((x, y))) for x in range(x0, x1) for y in range(y0, y1))


lit = picture.getpixel((279, 393))      # the south and east faces
shaded = picture.getpixel((165, 278))   # the north and west faces
assert red(lit) and red(shaded) and lit[0] - shaded[0] > 30, (lit, shaded)
path = count_red(390, 230, 440, 450)
helix = count_red(510, 270, 650, 400)
assert path > 100 and helix > 200, (path, helix)
print("3D entities drawn: faces %s and %s, %d path and %d helix pixels" % (lit, shaded, path, helix))
