"""A small file system that a test mounts for itself, to fill up on demand."""
import os
import subprocess
import tempfile


class SmallDisk:
    """A tmpfs of 512 KiB unless told, mounted for the test; filled up on demand."""

    def __init__(self, test, size="512k"):
        self.dir = tempfile.mkdtemp()
        test.addCleanup(os.rmdir, self.dir)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", self.dir], check=True)
        test.addCleanup(subprocess.run, ["umount", self.dir], check=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def fill(self):
        fd = os.open(self.path("filler"), os.O_WRONLY | os.O_CREAT)
        try:
            while os.write(fd, b"\0" * 4096) > 0:
                pass
        except OSError:
            pass
        finally:
            os.close(fd)
