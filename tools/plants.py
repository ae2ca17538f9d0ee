"""The plants and rocks of each area as the scene generators write them: tools/plants.json, read once.

scatter() makes the object that carries an area's TerrainScatter, with one child per rule.
"""
import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'plants.json')) as f:
    _DATA = json.load(f)
RULES = _DATA['areas']
SEEDS = _DATA['seeds']


def scatter(area, ground, position, size, seed, clearings, solid=True, surface=''):
    """The object "<area>Plants" at position (the terrain's): its rules spread over a size x size
    square of the terrain on object `ground`, clear of the objects named in clearings (and their
    children); solid adds the collider of its trunks and rocks, made of surface (what a shot
    striking it sounds like)."""
    components = [{'type': 'TerrainScatter', 'terrain': f'@{ground}:Terrain', 'seed': seed, 'area': [size, size],
                   'clearings': [f'@{c}' for c in clearings]}]
    if solid:
        components.append({'type': 'ScatterCollider', 'surface': surface} if surface else {'type': 'ScatterCollider'})
    children = [{'name': rule['name'], 'components': [
        {'type': 'ScatterRule', **{k: value for k, value in rule.items() if k != 'name'}}]} for rule in RULES[area]]
    return {'name': f'{area}Plants', 'position': position, 'components': components, 'children': children}
