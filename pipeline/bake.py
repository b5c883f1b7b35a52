#!/usr/bin/python3
"""Bakes content/ into the asset folder and the generated asset-key headers."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from wfbake.build import main  # noqa: E402

if __name__ == "__main__":
    sys.exit(main())
