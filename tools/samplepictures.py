"""Pictures of the installation: copied from the sample sources as they are."""
import os

# The multi-window program's start picture.
PICTURES = ["Zq0.jpg"]


class PictureError(Exception):
    pass


def load(source):
    files = {}
    for name in PICTURES:
        try:
            with open(os.path.join(source, name), "rb") as f:
                data = f.read()
        except OSError as e:
            raise PictureError("%s: %s" % (name, e))
        if not data.startswith(b"\xff\xd8\xff"):
            raise PictureError("%s is not a JPEG file" % name)
        files[name] = data
    return files
